#pragma once
// The GameAnalytics client as far as the game uses it. The real one cannot exist here: every call is
// recorded (OutsideCallRecorder). It starts only once the player has accepted GDPR and sends nothing
// while the answer is withdrawn (InitializeGameAnalytics wires that); progression events before then are
// dropped, not kept.
#include <string>

enum class GAProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

class GameAnalyticsClient {
public:
    static void Initialize();
    static bool IsInitialized();
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    static void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01);
    // Forgets the start (tests).
    static void Reset();
};
