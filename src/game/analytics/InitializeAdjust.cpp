/*
 * Ties the Adjust client to the consent gate: a grant runs StartClient, a withdrawal disables the
 * client. The first grant starts it with the configured token, later ones only enable it again.
 */
#include "src/game/analytics/InitializeAdjust.h"

#include "engine/core/Engine.h"
#include "src/core/DevLog.h"
#include "src/game/analytics/AdjustClient.h"

ENGINE_REGISTER_TYPE(InitializeAdjust)

void InitializeAdjust::Initialize() {
    // A second call would register the same callbacks with the gate again.
    if (following) return;
    following = true;
    gate.Follow(
        ConsentGate::FindService(), [this] { StartClient(); }, [] { AdjustClient::SetEnabled(false); });
}

void InitializeAdjust::StartClient() {
    if (AdjustClient::IsStarted()) {
        AdjustClient::SetEnabled(true);
        return;
    }
    bool wellFormed = appToken.size() == 12;
    for (char c : appToken)
        wellFormed = wellFormed && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    // A malformed token only produces this warning; the client is still started with it.
    if (!wellFormed)
        DevLog::LogWarning("Analytics", "The Adjust app token is not 12 lower-case letters and digits");
    AdjustConfig config;
    config.appToken = appToken;
    engine::SceneObject* host = engine::CreateObject("Adjust");
    engine::DontDestroyOnLoad(host);
    AdjustClient::Start(config);
}

void InitializeAdjust::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("appToken", appToken);
    r.Method("Initialize", &InitializeAdjust::Initialize);
}
