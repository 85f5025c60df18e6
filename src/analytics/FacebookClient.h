#pragma once
// The Facebook client as far as this game uses it. The real one cannot exist here: every call is
// recorded (OutsideCallRecorder) and initialisation completes at once.
#include <functional>

class FacebookClient {
public:
    static bool IsInitialized();
    static void Init(const std::function<void()>& onInitComplete);
    static void ActivateApp();
    static void SetAutoLogAppEventsEnabled(bool enabled);
    // Forgets the initialisation (tests).
    static void Reset();
};
