/*
 * Checks the in-memory save manager on its own, without a Core. Handlers register first,
 * CreateOrLoadSaveData then opens the store and enables saving, and SaveGame and Reload call back
 * into the handlers. A counting handler records those callbacks, and the manager keeps its own
 * list of the requests it received. The tests also fix when a registration is refused and when a
 * handler must no longer be touched.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "src/core/MinimalSaveGameManager.h"
#include "src/persistence/SaveDataWrapper.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::LogType;

// Counts each kind of callback, so that a test can tell a handler that was skipped from one that
// was called twice.
class CountingHandler : public ISaveDataHandler {
public:
    explicit CountingHandler(std::string key, bool dirty = true) : key(std::move(key)), dirty(dirty) {}
    std::string key;
    bool dirty;
    int created = 0;
    int asked = 0;
    int reloaded = 0;
    // When set, the handler tries to register itself again from inside its own reload callback.
    MinimalSaveGameManager* registerDuringReload = nullptr;

    std::string SaveDataKey() const override { return key; }
    int32_t SaveDataVersion() const override { return 1; }
    bool IsDirtySaveData() const override { return dirty; }
    void SetIsDirtySaveData(bool d) override { dirty = d; }
    void CreateNewSaveData() override { ++created; }
    std::optional<std::string> GetSaveData() override {
        ++asked;
        return std::string("text of ") + key;
    }
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>&) override {}
    void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override {
        ++reloaded;
        // This manager hands over no stored data on reload. A value here would fail whichever test
        // is running.
        EXPECT_FALSE(loaded.has_value());
        if (registerDuringReload) registerDuringReload->RegisterSaveGameHandler(*this);
    }
};

TEST(MinimalSaveGameManagerTest, HandlersGetFreshStateWhenTheStoreOpensOrAtOnceAfterwards) {
    MinimalSaveGameManager manager;
    CountingHandler early("Early");
    CountingHandler late("Late");
    manager.RegisterSaveGameHandler(early);
    EXPECT_EQ(early.created, 0);
    // Registration alone neither creates state nor enables saving; both wait for the store to
    // open.
    EXPECT_FALSE(manager.EnableSaveGame());

    manager.CreateOrLoadSaveData(true);
    manager.CreateOrLoadSaveData(true);  // already open: nothing
    EXPECT_EQ(early.created, 1);
    EXPECT_TRUE(manager.EnableSaveGame());

    manager.RegisterSaveGameHandler(late);
    EXPECT_EQ(late.created, 1);
    EXPECT_EQ(manager.HandlerKeys(), (std::vector<std::string>{"Early", "Late"}));
    // The list records requests, not effects: the second open is listed although it changed
    // nothing.
    EXPECT_EQ(manager.calls,
              (std::vector<std::string>{"RegisterSaveGameHandler(Early)", "CreateOrLoadSaveData(true)",
                                        "CreateOrLoadSaveData(true)", "RegisterSaveGameHandler(Late)"}));
}

TEST(MinimalSaveGameManagerTest, SavingAsksDirtyHandlersOnlyAndIsRefusedWhileDisabled) {
    engine::testing::LogCapture log;
    MinimalSaveGameManager manager;
    CountingHandler dirty("Dirty");
    CountingHandler clean("Clean", false);
    manager.RegisterSaveGameHandler(dirty);
    manager.RegisterSaveGameHandler(clean);

    EXPECT_FALSE(manager.SaveGame()) << "saving starts disabled";
    EXPECT_EQ(dirty.asked, 0);

    manager.CreateOrLoadSaveData(true);
    EXPECT_TRUE(manager.SaveGame());
    EXPECT_EQ(dirty.asked, 1);
    // A clean handler is not even asked for its text, so an unchanged state costs no encoding.
    EXPECT_EQ(clean.asked, 0);
    EXPECT_EQ(manager.LastSavedKeys(), std::vector<std::string>{"Dirty"});
    EXPECT_EQ(manager.Secure().GetInt("CoreVersion", 0), 1);
}

TEST(MinimalSaveGameManagerTest, RegistrationDuringReloadIsRefused) {
    engine::testing::LogCapture log;
    MinimalSaveGameManager manager;
    CountingHandler handler("Progress");
    handler.registerDuringReload = &manager;
    manager.RegisterSaveGameHandler(handler);
    manager.CreateOrLoadSaveData(true);

    manager.Reload();

    // The reload itself completes even though the registration made inside it was refused.
    EXPECT_EQ(handler.reloaded, 1);
    // The flag must be cleared afterwards, or every later registration would be refused as well.
    EXPECT_FALSE(manager.IsReloading());
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "[Progress]: RegisterSaveGameHandler not allowed to be called during Reload / "
                             "ReloadSaveData"));
}

TEST(MinimalSaveGameManagerTest, AHandlerWhoseOwnerIsGoneIsNeverCalledAgain) {
    engine::testing::FrameHarness h;
    MinimalSaveGameManager manager;
    auto handler = std::make_unique<CountingHandler>("Scene");
    CountingHandler kept("Kept");
    engine::SceneObject* owner = h.Create("Owner");
    // The owner is passed along with the reference, which gives the manager a way to tell that the
    // handler is gone. The other handler has no owner and must outlive its use.
    manager.RegisterSaveGameHandler(*handler, owner);
    manager.RegisterSaveGameHandler(kept);
    manager.CreateOrLoadSaveData(true);

    engine::DestroyImmediate(owner);
    // From here on any call to this handler would touch freed memory, so the manager must check
    // the owner before it uses the reference.
    handler.reset();  // the handler lived inside its owner

    EXPECT_TRUE(manager.SaveGame());
    manager.Reload();
    EXPECT_EQ(manager.HandlerKeys(), std::vector<std::string>{"Kept"});
    // One save, one request: Reload does not ask for text.
    EXPECT_EQ(kept.asked, 1);
}

}  // namespace
