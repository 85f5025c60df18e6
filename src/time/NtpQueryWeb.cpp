// The browser's trusted time: a page cannot send UDP, so every query ends at once without network time
// and the game carries on with the device clock.
#include "src/time/NtpQuery.h"

namespace {

constexpr const char* NO_UDP = "no network time in a browser (no UDP)";

}  // namespace

TimeData RunTimeQuery(const QuerySettings&, IHostResolver&, const GameTicksSource&, engine::StopToken) {
    return TimeData::Failure(NO_UDP);
}

NtpQuery::NtpQuery(QuerySettings, std::shared_ptr<IHostResolver>, GameTicksSource) {
    finished = true;
    result = TimeData::Failure(NO_UDP);
}

NtpQuery::~NtpQuery() = default;

bool NtpQuery::IsFinished() const {
    std::lock_guard lock(mutex);
    return finished;
}

TimeData NtpQuery::TakeResult() {
    std::lock_guard lock(mutex);
    return std::move(result);
}

void NtpQuery::Cancel() {}

bool NtpQuery::WaitFinished(std::chrono::milliseconds) const {
    return true;
}
