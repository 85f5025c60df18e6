#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

// The base of panels that fill a content area with copies of an item template (T is the item's
// component). A concrete panel declares its own type record:
//
//     class UI_SkinList : public UI_BaseDynamicContentPanel<UI_SkinItem> {
//         ENGINE_TYPE(UI_SkinList, UI_BaseDynamicContentPanel<UI_SkinItem>)
//         ...
template <class T>
class UI_BaseDynamicContentPanel : public engine::Component {
public:
    using Action = std::function<void(T&)>;

    // Receives the new items.
    engine::Ref<engine::ui::RectTransform> content;
    std::vector<engine::Ref<T>> items;

    // Destroys the object of every item that still exists and forgets them all.
    virtual void ClearItems() {
        for (const engine::Ref<T>& item : items)
            if (T* live = item.Get()) engine::Destroy(&live->GetGameObject());
        items.clear();
    }

    // Adds every T on this object and its active children that is not listed yet.
    virtual void FindExistingItems() {
        for (T* found : GetGameObject().template GetComponentsInChildren<T>()) {
            const bool listed = std::any_of(items.begin(), items.end(),
                                            [&](const engine::Ref<T>& item) { return item.Get() == found; });
            if (!listed) items.emplace_back(found);
        }
    }

    // For each action, in order: a copy of the template under `content`, added to the items, handed to the
    // action.
    virtual void AddInstancesOf(T& itemTemplate, const std::vector<Action>& actions) {
        engine::Transform* parent = content ? &content->GetTransform() : nullptr;
        for (const Action& action : actions) {
            engine::SceneObject* copy = engine::Instantiate(itemTemplate.GetGameObject(), parent);
            T* item = copy ? copy->template GetComponent<T>() : nullptr;
            if (!item) continue;
            items.emplace_back(item);
            if (action) action(*item);
        }
    }

    virtual void Open() { GetGameObject().SetActive(true); }
    // The section is for panels that have several; this one has none.
    virtual void Open(const std::string& sectionName) {
        (void)sectionName;
        GetGameObject().SetActive(true);
    }
    virtual void Close() { GetGameObject().SetActive(false); }

    void Reflect(engine::Reflector& r) override {
        engine::Component::Reflect(r);
        r.Field("content", content);
    }
};
