/*
 * Keeps one value entry for each declared parameter, rebuilt from the content declarations in
 * Awake and looked up by name hash with a linear scan. The setters go through Writable, which
 * checks the kind and logs a mismatch, while the getters use Find directly and fall back to zero
 * or false without a warning. Before Awake the table is empty, so a setter warns and a getter
 * gives its fallback.
 */
#include "engine/anim/Animator.h"

#include <cstdint>

#include "engine/platform/Log.h"

namespace engine {

ENGINE_REGISTER_TYPE(Animator)

void Animator::Reflect(Reflector& r) {
    Super::Reflect(r);
    r.Field("parameters", parameters);
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a.
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    // Hashes above the int range become negative ids, so test an id against 0 and not for being
    // positive.
    return int(h == 0 ? 1 : h);
}

void Animator::Awake() {
    values.clear();
    for (const AnimatorControllerParameter& p : parameters)
        values.push_back({StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
}

const Animator::Value* Animator::Find(int id) const {
    // The first match wins: a second parameter with the same name or hash can never be reached.
    for (const Value& v : values)
        if (v.hash == id) return &v;
    return nullptr;
}

Animator::Value* Animator::Writable(int id, AnimatorParameterType type, bool trigger) {
    Value* v = const_cast<Value*>(Find(id));
    const bool kindMatches = v && (trigger ? v->type == AnimatorParameterType::Trigger : v->type == type);
    if (!kindMatches) {
        Log::Warning("Animator on " + GetGameObject().GetName() + ": no parameter of that kind for hash " +
                     std::to_string(id));
        return nullptr;
    }
    return v;
}

void Animator::SetFloat(int id, float value) {
    if (Value* v = Writable(id, AnimatorParameterType::Float, false)) v->f = value;
}

void Animator::SetInteger(int id, int value) {
    if (Value* v = Writable(id, AnimatorParameterType::Int, false)) v->i = value;
}

void Animator::SetBool(int id, bool value) {
    if (Value* v = Writable(id, AnimatorParameterType::Bool, false)) v->b = value;
}

void Animator::SetTrigger(int id) {
    if (Value* v = Writable(id, AnimatorParameterType::Trigger, true)) v->b = true;
}

void Animator::ResetTrigger(int id) {
    if (Value* v = Writable(id, AnimatorParameterType::Trigger, true)) v->b = false;
}

float Animator::GetFloat(int id) const {
    const Value* v = Find(id);
    // The kind is not checked: an Int parameter read here gives its declared defaultFloat, since
    // SetFloat writes f on Float entries only.
    return v ? v->f : 0.0f;
}

int Animator::GetInteger(int id) const {
    const Value* v = Find(id);
    return v ? v->i : 0;
}

bool Animator::GetBool(int id) const {
    const Value* v = Find(id);
    return v && v->b;
}

bool Animator::ConsumeTrigger(int id) {
    Value* v = const_cast<Value*>(Find(id));
    if (!v || v->type != AnimatorParameterType::Trigger || !v->b) return false;
    v->b = false;
    return true;
}

}  // namespace engine
