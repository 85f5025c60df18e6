/*
 * Ties the GameAnalytics client to the consent gate, once per component however often Initialize
 * is called.
 */
#include "src/game/analytics/InitializeGameAnalytics.h"

#include "src/game/analytics/GameAnalyticsClient.h"

ENGINE_REGISTER_TYPE(InitializeGameAnalytics)

void InitializeGameAnalytics::Initialize() {
    if (following) return;
    following = true;
    gate.Follow(
        ConsentGate::FindService(),
        [] {
            // A grant after a withdrawal runs this again; the client ignores the repeated start,
            // and SetEnabled resumes the sending.
            GameAnalyticsClient::Initialize();
            GameAnalyticsClient::SetEnabled(true);
        },
        [] { GameAnalyticsClient::SetEnabled(false); });
}

void InitializeGameAnalytics::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Method("Initialize", &InitializeGameAnalytics::Initialize);
}
