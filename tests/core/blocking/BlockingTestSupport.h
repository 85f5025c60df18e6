#pragma once
// A running Core on the offline trusted clock (which follows the harness's device clock) and a controller
// component that owns an interaction blocker and updates it every frame, as the game controller does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Component.h"
#include "src/core/Core.h"
#include "src/core/IInteractionBlockerSource.h"
#include "src/core/InteractionBlocker.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "tests/support/FrameHarness.h"

class BlockingController : public engine::Component, public IInteractionBlockerSource {
    ENGINE_TYPE(BlockingController, engine::Component)
public:
    InteractionBlocker blocker;
    IInteractionBlocker* GetInteractionBlocker() override { return &blocker; }
    void Update() override { blocker.HandleUpdate(); }
};

class BlockingTest : public ::testing::Test {
protected:
    BlockingTest() {
        UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
        core = static_cast<Core*>(h.GetEngine().Assets().Add("core.json", std::make_unique<Core>()));
        controller = h.Add<BlockingController>("GameController");
    }
    ~BlockingTest() override { UnbiasedTime::SetDefaultResolver(nullptr); }

    // The reasons each event was raised with, in order.
    struct Raised {
        std::vector<InteractionBlockReason> block, unblock, timeOut;
    };
    Raised& Listen() {
        InteractionBlocker& b = controller->blocker;
        b.onBlock.Add([this](InteractionBlockReason r) { raised.block.push_back(r); });
        b.onUnblock.Add([this](InteractionBlockReason r) { raised.unblock.push_back(r); });
        b.onTimeOut.Add([this](InteractionBlockReason r) { raised.timeOut.push_back(r); });
        return raised;
    }

    engine::testing::FrameHarness h;
    engine::testing::LogCapture log;
    Core* core = nullptr;
    BlockingController* controller = nullptr;
    Raised raised;
};
