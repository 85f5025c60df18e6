/*
 * Runs a time query with retries and offers it either as a blocking call or on a worker thread.
 * The query first resolves the server name, then asks the addresses in turn until one answers,
 * attempts run out or a stop is requested. Failures come back as TimeData rather than as
 * exceptions. In the threaded form the worker stores its result under a mutex and signals it, and
 * the other methods read it under the same mutex.
 */
#include "src/time/NtpQuery.h"

#include <exception>

#include "src/time/NetworkTimeUtility.h"

namespace {

// False when the wait was cut short by cancellation.
bool WaitAttemptDelay(int milliseconds, const std::stop_token& cancel) {
    if (milliseconds > 0) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        // The predicate is always false, so only the time limit or a stop request ends the wait; a
        // spurious wake-up does not.
        wake.wait_for(lock, cancel, std::chrono::milliseconds(milliseconds), [] { return false; });
    }
    return !cancel.stop_requested();
}

TimeData AskAddresses(const QuerySettings& settings, const std::vector<IpEndPoint>& addresses,
                      const GameTicksSource& gameTicks, const std::stop_token& cancel) {
    std::string lastError = "no attempt made";
    for (int attempt = 0; attempt < settings.maxRetry && !cancel.stop_requested(); ++attempt) {
        // Cycles through the list: with 3 addresses, 5 attempts use 0, 1, 2, 0, 1. The list must
        // not be empty, which RunTimeQuery checks before calling.
        const IpEndPoint& address = addresses[static_cast<size_t>(attempt) % addresses.size()];
        try {
            const int64_t networkTicks =
                NetworkTimeUtility::GetNetworkTime(address, settings.receiveTimeout, cancel);
            TimeData data;
            data.timeStatus = TimeStatus::Success;
            data.confidenceIsHigh = true;
            data.networkTicks = networkTicks;
            // Read right after the exchange, so the stamp belongs to the arrival of the answer.
            data.receivedGameTicks = gameTicks();
            return data;
        } catch (const NtpCancelled&) {
            // Caught ahead of std::exception, its base class, so that cancellation ends the loop
            // instead of counting as a failed attempt.
            return TimeData::Failure("cancelled");
        } catch (const std::exception& e) {
            lastError = address.ToString() + ": " + e.what();
        }
        if (!WaitAttemptDelay(settings.attemptDelay, cancel)) break;
    }
    return TimeData::Failure(cancel.stop_requested() ? "cancelled" : lastError);
}

}  // namespace

TimeData RunTimeQuery(const QuerySettings& settings, IHostResolver& resolver,
                      const GameTicksSource& gameTicks, std::stop_token cancel) {
    try {
        // Resolving and asking each have their own count: with maxRetry 3 there can be three
        // lookups and then three exchanges.
        for (int attempt = 0; attempt < settings.maxRetry && !cancel.stop_requested(); ++attempt) {
            auto addresses = resolver.Resolve(settings.ntpServer, settings.port, cancel);
            if (addresses && !addresses->empty())
                return AskAddresses(settings, *addresses, gameTicks, cancel);
            if (!WaitAttemptDelay(settings.attemptDelay, cancel)) break;
        }
        if (cancel.stop_requested()) return TimeData::Failure("cancelled");
        return TimeData::Failure("cannot resolve \"" + settings.ntpServer + "\"");
    } catch (const std::exception& e) {
        // An exception leaving the worker's thread function would end the program, so each one
        // becomes a failure result.
        return TimeData::Failure(e.what());
    } catch (...) {
        return TimeData::Failure("unknown error");
    }
}

NtpQuery::NtpQuery(QuerySettings settings, std::shared_ptr<IHostResolver> resolver, GameTicksSource gameTicks)
    : worker([this, settings = std::move(settings), resolver = std::move(resolver),
              gameTicks = std::move(gameTicks)](std::stop_token cancel) {
          // Runs without the lock, so IsFinished can answer while the query is under way.
          TimeData data = RunTimeQuery(settings, *resolver, gameTicks, cancel);
          std::lock_guard lock(mutex);
          result = std::move(data);
          finished = true;
          finishedChanged.notify_all();
      }) {}

NtpQuery::~NtpQuery() {
    worker.request_stop();
    // jthread joins in its destructor.
}

bool NtpQuery::IsFinished() const {
    std::lock_guard lock(mutex);
    return finished;
}

TimeData NtpQuery::TakeResult() {
    std::lock_guard lock(mutex);
    if (!finished) return TimeData::Failure("query still running");
    // Moves the result out while finished stays true, so take it only once.
    return std::move(result);
}

void NtpQuery::Cancel() {
    // Returns without waiting; the worker still stores a result, which may be a success if the
    // answer came first.
    worker.request_stop();
}

bool NtpQuery::WaitFinished(std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex);
    // Gives false when the limit passes with the query still running, which does not stop it.
    return finishedChanged.wait_for(lock, limit, [this] { return finished; });
}
