#include "src/time/TrustedClock.h"

#include <algorithm>

#include "engine/platform/Clock.h"

namespace {

int64_t ToGameTicks(double seconds) {
    return static_cast<int64_t>(seconds) * TrustedClock::TICKS_PER_SECOND;
}

}  // namespace

TrustedClock::TrustedClock(std::shared_ptr<IHostResolver> res) : resolver(std::move(res)) {
    Recompute();
}

TrustedClock::~TrustedClock() {
    Shutdown();
}

int64_t TrustedClock::UnscaledTicks() {
    return ToGameTicks(engine::Clock::MonotonicSeconds());
}

int64_t TrustedClock::TimeTicks() const {
    if (lastNetworkTicks == 0) return engine::Clock::UtcNowTicks();
    return lastNetworkTicks + UnscaledTicks() - lastGameTicks;
}

void TrustedClock::GetTime() {
    if (stopped) return;
    if (status != TimeStatus::Updating || query == nullptr) {
        StartQuery();
    } else if (query->IsFinished()) {
        ApplyResult();
    }
}

void TrustedClock::Update() {
    if (query != nullptr && query->IsFinished()) ApplyResult();
    const int64_t interval = confidenceIsHigh ? intervalTicks : intervalOfflineTicks;
    if (UnscaledTicks() - lastGameTicks > interval) GetTime();
    Recompute();
}

void TrustedClock::Shutdown() {
    stopped = true;
    if (query != nullptr) query->Cancel();
    query.reset();
}

bool TrustedClock::WaitForQuery(std::chrono::milliseconds limit) const {
    return query == nullptr || query->WaitFinished(limit);
}

void TrustedClock::StartQuery() {
    status = TimeStatus::Updating;
    query.reset();  // a finished query: its worker has already ended
    // The worker stamps the answer's arrival; engine::Clock may be read from any thread.
    query = std::make_unique<NtpQuery>(settings, resolver, [] { return UnscaledTicks(); });
}

void TrustedClock::ApplyResult() {
    TimeData data = query->TakeResult();
    query.reset();
    status = data.timeStatus;
    confidenceIsHigh = data.confidenceIsHigh;
    const int64_t gameTicks = UnscaledTicks();
    if (data.networkTicks) {
        // The answer's instant belongs to the moment it arrived, not to this frame.
        lastNetworkTicks = *data.networkTicks;
        lastGameTicks = std::min(data.receivedGameTicks, gameTicks);
    } else if (lastNetworkTicks == 0) {
        lastNetworkTicks = engine::Clock::UtcNowTicks();
        lastGameTicks = gameTicks;
    } else {
        // A failed refresh keeps the clock running from where it was instead of snapping back.
        lastNetworkTicks += gameTicks - lastGameTicks;
        lastGameTicks = gameTicks;
    }
    Recompute();
    if (onResultApplied) onResultApplied(status == TimeStatus::Success);
}

void TrustedClock::Recompute() {
    utcNowTicks = TimeTicks();
    nowTicks = utcNowTicks + engine::Clock::LocalUtcOffsetTicksAt(utcNowTicks);
}
