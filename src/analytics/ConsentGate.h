#pragma once
// Follows the player's GDPR answer for an outside client: `opened` runs whenever the answer becomes
// Accepted (also when an accepted answer is restored from the save), `closed` whenever it stops being
// Accepted. Both run on the main thread, from the consent service's events.
#include <functional>
#include <memory>

#include "engine/core/Event.h"

class UserConsentService;

class ConsentGate {
public:
    ConsentGate() = default;
    ~ConsentGate();
    ConsentGate(const ConsentGate&) = delete;
    ConsentGate& operator=(const ConsentGate&) = delete;

    // Runs `opened` at once when the answer is already Accepted.
    void Follow(const std::shared_ptr<UserConsentService>& service, std::function<void()> opened,
                std::function<void()> closed);
    // The running Core's consent service, or none (logged).
    static std::shared_ptr<UserConsentService> FindService();
    bool IsOpen() const { return open; }

private:
    void Check();

    // Weak: the service may end first, at shutdown.
    std::weak_ptr<UserConsentService> service;
    std::function<void()> opened;
    std::function<void()> closed;
    engine::ListenerId changed = 0;
    engine::ListenerId loaded = 0;
    bool open = false;
};
