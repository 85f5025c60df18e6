#pragma once
// What a headless run reports about the match it played. The game fills in its own fields (outcome, wave,
// kills, score, coins) through summary providers it registers; the runner only prints.
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

class MatchSummary {
public:
    using Provider = std::function<void(engine::Engine&, nlohmann::ordered_json&)>;
    using FinishedCheck = std::function<bool(engine::Engine&)>;
    static void AddProvider(Provider p) { Providers().push_back(std::move(p)); }
    static void AddFinishedCheck(FinishedCheck c) { Checks().push_back(std::move(c)); }
    static void Fill(engine::Engine& e, nlohmann::ordered_json& out) {
        for (auto& p : Providers())
            p(e, out);
    }
    // True when a match has ended and the run may stop early.
    static bool Finished(engine::Engine& e) {
        for (auto& c : Checks())
            if (c(e)) return true;
        return false;
    }

private:
    static std::vector<Provider>& Providers() {
        static std::vector<Provider> p;
        return p;
    }
    static std::vector<FinishedCheck>& Checks() {
        static std::vector<FinishedCheck> c;
        return c;
    }
};
