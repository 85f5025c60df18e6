/*
 * Feeds a frame counter on each Update and shows its rate, at a slower pace, through whichever
 * text setter is wired. Reset creates the counter that Update uses unchecked, so Start must run
 * first.
 */
#include "src/uikit/UI_FPSCounter.h"

ENGINE_REGISTER_TYPE(UI_FPSCounter)

void UI_FPSCounter::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("text", text);
    r.Field("updateTextEvery", updateTextEvery);
    r.Field("useColors", useColors);
    r.Field("colorGood", colorGood);
    r.Field("colorOkay", colorOkay);
    r.Field("colorBad", colorBad);
    r.Field("okayBelow", okayBelow);
    r.Field("badBelow", badBelow);
}

void UI_FPSCounter::Reset() {
    updateTextEvery = 1;
    useColors = true;
    colorGood = engine::Color(0, 1, 0, 1);
    colorOkay = engine::Color(1, 0.92156863f, 0.015686275f, 1);
    colorBad = engine::Color(1, 0, 0, 1);
    okayBelow = 60;
    badBelow = 30;
    textUpdateIndex = 0;
    fpsCounter = std::make_unique<Performance::FPSCounter>(20);
}

void UI_FPSCounter::Start() {
    Reset();
    if (!text) SetEnabled(false);
}

void UI_FPSCounter::Update() {
    fpsCounter->Update();
    // The index climbs to updateTextEvery + 1 before it wraps. With a value of 1 it goes 1, 2, 0,
    // so one frame in three reaches the label.
    textUpdateIndex = textUpdateIndex > updateTextEvery ? 0 : textUpdateIndex + 1;
    if (textUpdateIndex != updateTextEvery) return;
    SetTextCore* label = text.Get();
    if (!label) return;
    const float rate = fpsCounter->FrameRate();
    label->SetText(rate);
    // With bounds of 30 and 60, a rate of 29 is bad, 30 is okay and 60 is good.
    if (useColors) label->SetColor(rate < badBelow ? colorBad : rate < okayBelow ? colorOkay : colorGood);
}
