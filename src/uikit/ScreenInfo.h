#pragma once

#include <array>
#include <cstdint>

// The portrait aspect-ratio classes that screens are sorted into (the numbers are not consecutive).
enum class AspectRatioType : int32_t {
    None = 0,
    Port_2x3 = 1,
    Port_3x4 = 3,
    Port_4x5 = 5,
    Port_9x16 = 7,
    Port_9x18_5 = 11,
    Port_9x19 = 8,
    Port_9x19_5 = 9,
};

struct AspectRatioDefinition {
    float AR = 0;  // width / height
    AspectRatioType type = AspectRatioType::None;
};

// What the UI kit knows of the screen it lays out on.
class ScreenInfo {
public:
    static constexpr AspectRatioDefinition AR_2x3{2.0f / 3.0f, AspectRatioType::Port_2x3};
    static constexpr AspectRatioDefinition AR_3x4{0.75f, AspectRatioType::Port_3x4};
    static constexpr AspectRatioDefinition AR_4x5{0.8f, AspectRatioType::Port_4x5};
    static constexpr AspectRatioDefinition AR_9x16{0.5625f, AspectRatioType::Port_9x16};
    static constexpr AspectRatioDefinition AR_9x18_5{9.0f / 18.5f, AspectRatioType::Port_9x18_5};
    static constexpr AspectRatioDefinition AR_9x19{9.0f / 19.0f, AspectRatioType::Port_9x19};
    static constexpr AspectRatioDefinition AR_9x19_5{9.0f / 19.5f, AspectRatioType::Port_9x19_5};
    static constexpr std::array<AspectRatioDefinition, 7> allAR{AR_2x3,    AR_3x4,  AR_4x5,   AR_9x16,
                                                                AR_9x18_5, AR_9x19, AR_9x19_5};

    // The class of the current screen.
    static AspectRatioType AspectRatio();
    // The class whose ratio is nearest to width / height; on a tie the later table entry wins, so any
    // landscape screen is Port_4x5.
    static AspectRatioType Classify(int width, int height);
    static bool HasNotch() { return false; }
};
