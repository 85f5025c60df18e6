#pragma once
// The touch area over the skins screen's ship preview: a drag on it drags the rail of ships.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

class UI_PlayerSkins;

class UI_ShipDragHandler : public engine::Component,
                           public engine::ui::IBeginDragHandler,
                           public engine::ui::IDragHandler,
                           public engine::ui::IEndDragHandler {
    ENGINE_TYPE(UI_ShipDragHandler, engine::Component)
public:
    // The skins screen to tell.
    engine::Ref<UI_PlayerSkins> skinsScreen;

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("skinsScreen", skinsScreen);
    }
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    // A drag must be received for begin and end to be sent; moving itself does nothing here.
    void OnDrag(engine::ui::PointerEventData&) override {}
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;
};
