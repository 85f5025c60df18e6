#pragma once
// The Adjust attribution client as far as the game uses it. The real one cannot exist here: every call
// is recorded (OutsideCallRecorder); the app token is recorded only as set or not, never its value.
#include <string>

struct AdjustConfig {
    std::string appToken;
    std::string environment = "production";
    bool allowSuppressLogLevel = true;
    std::string logLevel = "info";
    bool sendInBackground = true;
};

class AdjustClient {
public:
    static void Start(const AdjustConfig& config);
    static bool IsStarted();
    static void SetEnabled(bool enabled);
    static void Reset();
};
