#pragma once
// The parameter table of an object's animation state: named float, integer, bool and trigger values that
// gameplay sets and animation code reads, addressed by the hash of their name (StringToHash, stable
// across runs). Parameters are declared in content; setting one that is not declared, or as another
// kind, changes nothing and logs a warning, so a misspelt name shows at once. A trigger stays set until
// it is reset or consumed. There are no clips or states yet: this is the table they will read.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int32_t defaultInt = 0;
    bool defaultBool = false;

    void Reflect(Reflector& r) {
        r.Field("name", name);
        r.Field("type", type);
        r.Field("defaultFloat", defaultFloat);
        r.Field("defaultInt", defaultInt);
        r.Field("defaultBool", defaultBool);
    }
};

class Animator : public Component {
    ENGINE_TYPE(Animator, Component)
public:
    std::vector<AnimatorControllerParameter> parameters;

    // Never 0, so a hash left unset names no parameter.
    static int StringToHash(std::string_view name);

    void SetFloat(int id, float value);
    void SetInteger(int id, int value);
    void SetBool(int id, bool value);
    void SetTrigger(int id);
    void ResetTrigger(int id);
    float GetFloat(int id) const;
    int GetInteger(int id) const;
    // Also true for a trigger that is set.
    bool GetBool(int id) const;
    // True once for a set trigger, which it resets.
    bool ConsumeTrigger(int id);
    bool HasParameter(int id) const { return Find(id) != nullptr; }

    void Awake() override;
    void Reflect(Reflector& r) override;

private:
    struct Value {
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0;
        int32_t i = 0;
        bool b = false;
    };
    const Value* Find(int id) const;
    Value* Writable(int id, AnimatorParameterType type, bool trigger);

    std::vector<Value> values;
};

}  // namespace engine
