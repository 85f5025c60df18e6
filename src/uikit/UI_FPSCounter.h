#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "src/uikit/SetTextCore.h"
#include "src/util/FPSCounter.h"

// Shows the frame rate through a text setter every `updateTextEvery` + 2 frames, coloured good, okay or
// bad by thresholds. Before its first frame it restores its defaults (only the text reference stays) and
// switches itself off without a text.
class UI_FPSCounter : public engine::Component {
    ENGINE_TYPE(UI_FPSCounter, engine::Component)

public:
    engine::Ref<SetTextCore> text;
    int updateTextEvery = 1;
    bool useColors = true;
    engine::Color colorGood{0, 1, 0, 1};
    engine::Color colorOkay{1, 0.92156863f, 0.015686275f, 1};
    engine::Color colorBad{1, 0, 0, 1};
    int okayBelow = 60;
    int badBelow = 30;
    int textUpdateIndex = 0;
    std::unique_ptr<Performance::FPSCounter> fpsCounter = std::make_unique<Performance::FPSCounter>(20);

    UI_FPSCounter() = default;
    UI_FPSCounter(const UI_FPSCounter&) = delete;
    UI_FPSCounter& operator=(const UI_FPSCounter&) = delete;

    virtual void Reset();
    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
};
