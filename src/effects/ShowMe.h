#pragma once
// Shows objects on demand: ShowMe at a world position; ShowMeMore each entry exactly when a count reaches
// its value (stars of a rating, pips of a level).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class ShowMe : public engine::Component {
    ENGINE_TYPE(ShowMe, engine::Component)
public:
    void ShowAt(const engine::Vector3& position);
};

struct ShowMeAt {
    engine::Ref<engine::SceneObject> show;
    int32_t value = 0;

    void Handle(int32_t test) const {
        if (engine::SceneObject* o = show.Get()) o->SetActive(test >= value);
    }
    void Reflect(engine::Reflector& r) {
        r.Field("show", show);
        r.Field("value", value);
    }
};

class ShowMeMore : public engine::Component {
    ENGINE_TYPE(ShowMeMore, engine::Component)
public:
    std::vector<ShowMeAt> handle;

    void SetVisible(int count) {
        for (const ShowMeAt& entry : handle)
            entry.Handle(count);
    }
    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("handle", handle);
        r.Method("SetVisible", &ShowMeMore::SetVisible);
    }
};
