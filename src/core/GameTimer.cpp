/*
 * Keeps one clock function for the whole process, which GameTimer objects read at each call, so a
 * new source takes effect at once.
 */
#include "src/core/GameTimer.h"

#include <utility>

namespace {

std::function<float()>& Source() {
    static std::function<float()> source;
    return source;
}

}  // namespace

float GameTimer::CurrentTime() const {
    return GameTime();
}

void GameTimer::SetGameTimeSource(std::function<float()> source) {
    Source() = std::move(source);
}

bool GameTimer::HasGameTimeSource() {
    return static_cast<bool>(Source());
}

float GameTimer::GameTime() {
    auto& source = Source();
    // Calling an empty std::function would throw, hence the test.
    return source ? source() : 0.0f;
}
