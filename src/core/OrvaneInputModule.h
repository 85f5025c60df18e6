#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/StandaloneInputModule.h"
#include "src/core/IInteractionBlockerSource.h"

// The game's UI pointer input module: the toolkit's standard touch and mouse module, except that while the
// game controller's interaction blocker reports a block, touches and mouse buttons neither press nor
// release, so no control can be clicked. Pointer movement, hovering and drags of pointers already held go
// on. A finger lifted during a block keeps its press until a later release.
class OrvaneInputModule : public engine::ui::StandaloneInputModule {
    ENGINE_TYPE(OrvaneInputModule, engine::ui::StandaloneInputModule)

public:
    // The controller whose blocker gates input; none until set.
    engine::Ref<IInteractionBlockerSource> gameController;

    template <class Controller>
    void Initialize(Controller& controller) {
        gameController = engine::Ref<IInteractionBlockerSource>(&controller, &controller);
    }

    // Whether the controller's blocker blocks input now.
    bool InputBlocked() const;

protected:
    engine::ui::PointerEventData& GetTouchPointerEventData(const engine::Pointer& touch, bool& pressed,
                                                           bool& released) override;
    engine::ui::MouseState& GetMousePointerEventData(int id = 0) override;
    bool ForceAutoSelect() const override { return false; }
};
