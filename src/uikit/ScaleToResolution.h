#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "src/util/MinMaxInt.h"

// Picks a text's font size from the screen size before the first frame: the screen width's place between
// screenWidth.min and .max, blended with the height's place between screenHeight.min and .max by
// useWidth (1 the width alone, 0 the height alone), maps onto fontSizes.
class ScaleToResolution : public engine::Component {
    ENGINE_TYPE(ScaleToResolution, engine::Component)

public:
    MinMaxInt fontSizes;
    MinMaxInt screenWidth;
    MinMaxInt screenHeight;
    float useWidth = 1;
    engine::Ref<engine::ui::Text> text;
    // The font size last applied.
    int inUse = 0;

    // The font size for a screen of this size.
    int FontSizeFor(int width, int height) const;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
};
