/*
 * Reduces the consent service's events to changes between open and closed. Follow subscribes and
 * then checks once; later GDPR changes and loads run Check, which calls back only when the answer
 * differs from the stored state.
 */
#include "src/analytics/ConsentGate.h"

#include "src/analytics/UserConsentService.h"
#include "src/core/Core.h"
#include "src/core/DevLog.h"

ConsentGate::~ConsentGate() {
    // The listeners capture this, so they must not outlive the gate.
    if (auto s = service.lock()) {
        s->ConsentChanged.Remove(changed);
        s->ConsentLoaded.Remove(loaded);
    }
}

std::shared_ptr<UserConsentService> ConsentGate::FindService() {
    Core* core = Core::Instance();
    if (core && core->services) {
        for (const auto& s : core->services->Services())
            if (auto consent = std::dynamic_pointer_cast<UserConsentService>(s)) return consent;
    }
    DevLog::LogError(UserConsentService::LOG_CATEGORY, "No consent service is registered");
    return nullptr;
}

void ConsentGate::Follow(const std::shared_ptr<UserConsentService>& s, std::function<void()> onOpened,
                         std::function<void()> onClosed) {
    service = s;
    opened = std::move(onOpened);
    closed = std::move(onClosed);
    if (!s) return;
    changed = s->ConsentChanged.Add([this](ConsentTypes type) {
        if (type == ConsentTypes::GDPR) Check();
    });
    loaded = s->ConsentLoaded.Add([this] { Check(); });
    Check();
}

void ConsentGate::Check() {
    auto s = service.lock();
    const bool accepted = s && s->GdprAccepted() == ConsentStatus::Accepted;
    // Going from Undefined to Denied leaves both sides false, so nothing is called.
    if (accepted == open) return;
    // Stored before the callbacks run, so IsOpen is already right inside them.
    open = accepted;
    if (open && opened) opened();
    if (!open && closed) closed();
}
