/*
 * Passes the start and end of a drag to the linked skins screen, and does nothing while none is
 * set.
 */
#include "src/game/player/UI_ShipDragHandler.h"

#include "src/ui/UI_PlayerSkins.h"

ENGINE_REGISTER_TYPE(UI_ShipDragHandler)

void UI_ShipDragHandler::OnBeginDrag(engine::ui::PointerEventData&) {
    if (UI_PlayerSkins* screen = skinsScreen.Get()) screen->StartDragging();
}

void UI_ShipDragHandler::OnEndDrag(engine::ui::PointerEventData&) {
    if (UI_PlayerSkins* screen = skinsScreen.Get()) screen->StopDragging();
}
