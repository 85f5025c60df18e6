#pragma once
// The pop-up that presents a newly unlocked item: its picture and name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}
class SetTextCore;

class UI_UnlockedPopUp : public engine::Component {
    ENGINE_TYPE(UI_UnlockedPopUp, engine::Component)
public:
    engine::Ref<SetTextCore> nameText;
    engine::Ref<engine::ui::Image> image;

    void Init(const std::string& sprite, const std::string& name);

    void Reflect(engine::Reflector& r) override;
};
