#pragma once
// An animator parameter named once by designers and addressed by its hash at run time, so per-frame code
// never hashes the name again.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Reflect.h"

struct AnimatorParameter {
    std::string parameter;
    int32_t parameterHash = 0;

    AnimatorParameter() = default;
    explicit AnimatorParameter(std::string name) { SetParameter(std::move(name)); }

    const std::string& Parameter() const { return parameter; }
    void SetParameter(std::string name) {
        parameter = std::move(name);
        SetHash();
    }
    void SetHash() { parameterHash = engine::Animator::StringToHash(parameter); }
    // Names the parameter only when none is set yet. A record loaded from content has its name but no
    // hash yet: it keeps the designer's name and only takes its hash.
    void Setup(std::string name) {
        if (parameterHash != 0) return;
        if (!parameter.empty())
            SetHash();
        else
            SetParameter(std::move(name));
    }

    // Content names the parameter; its hash follows when it is first used (see AnimatorExtension).
    void Reflect(engine::Reflector& r) { r.Field("parameter", parameter); }
};
