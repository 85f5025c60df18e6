#include "src/time/TrustedClock.h"

#include <algorithm>

namespace {

int64_t ToGameTicks(double seconds) {
    return static_cast<int64_t>(seconds) * TrustedClock::TICKS_PER_SECOND;
}

}  // namespace

TrustedClock::TrustedClock(ClockReadings r, std::shared_ptr<IHostResolver> res)
    : readings(std::move(r)), resolver(std::move(res)) {
    Recompute();
}

TrustedClock::~TrustedClock() {
    Shutdown();
}

int64_t TrustedClock::UnscaledTicks() const {
    return ToGameTicks(readings.monotonicSeconds());
}

int64_t TrustedClock::TimeTicks() const {
    if (lastNetworkTicks == 0) return readings.deviceUtcTicks();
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
    auto monotonic = readings.monotonicSeconds;
    query = std::make_unique<NtpQuery>(settings, resolver, [monotonic] { return ToGameTicks(monotonic()); });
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
        lastNetworkTicks = readings.deviceUtcTicks();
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
    nowTicks = utcNowTicks + readings.localOffsetTicks();
}
