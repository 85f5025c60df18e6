/*
 * Gives each test a started Core whose save manager runs unencrypted over in-memory preferences,
 * and a slot asset that covers both the plain preference store and the manager's secure store. The
 * constructor first changes process-wide settings (resolver, data path, version, manager factory),
 * then creates and initializes the Core, and the destructor undoes them after the Core has shut
 * down. Tracked is the handler registered with the manager, so its text shows which saved state
 * was last loaded.
 */
#pragma once
// A running framework for the save-slot tests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../storage/StorageTestUtil.h"
#include "engine/content/AssetDatabase.h"
#include "engine/platform/Application.h"
#include "src/core/Core.h"
#include "src/persistence/PreferencesController.h"
#include "src/persistence/SaveGameManager.h"
#include "src/persistence/SaveSlots.h"
#include "src/time/HostResolver.h"
#include "src/time/UnbiasedTime.h"
#include "tests/support/FrameHarness.h"

// Reads back the text it was last given; reloads count.
class Tracked : public ISaveDataHandler {
public:
    std::string text = "fresh";
    int reloads = 0;
    std::string SaveDataKey() const override { return "Tracked"; }
    int32_t SaveDataVersion() const override { return 1; }
    // A test can change the text without marking the handler, since it reports dirty whatever has
    // been set.
    bool IsDirtySaveData() const override { return true; }
    void SetIsDirtySaveData(bool) override {}
    void CreateNewSaveData() override { text = "fresh"; }
    std::optional<std::string> GetSaveData() override { return text; }
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override {
        // A missing wrapper and a wrapper without data both give "fresh", the same text as a new
        // save.
        text = loaded && loaded->data ? *loaded->data : "fresh";
    }
    void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override {
        ++reloads;
        LoadSaveDataWrapper(loaded);
    }
};

// A running framework over an in-memory preference store (unencrypted, so the tests need no key
// material), its data folder in a fresh temporary directory, and a slot asset wired to its stores.
class SaveSlotsTest : public ::testing::Test {
protected:
    SaveSlotsTest() {
        UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
        // The process id and the test name keep parallel runs apart; remove_all clears what an
        // earlier run with the same id may have left.
        dataDir = std::filesystem::temp_directory_path() /
                  ("save_slots_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        engine::Application::SetPersistentDataPath(dataDir.string());
        savedVersion = engine::Application::Version();
        engine::Application::SetIdentity(engine::Application::Identifier(), "2.3.4");
        // The factory captures this and is cleared right after the Core is added, so no later Core
        // can call into a destroyed fixture.
        Core::SetSaveManagerFactory([this] {
            auto m = std::make_unique<SaveGameManager>();
            m->secure.encrypted = false;
            m->SetPreferences(&prefs);
            return m;
        });
        core = static_cast<Core*>(h.GetEngine().Assets().Add("core.json", std::make_unique<Core>()));
        Core::SetSaveManagerFactory({});
        core->Initialize();
        manager().RegisterSaveGameHandler(tracked);
        slots =
            static_cast<SaveSlots*>(h.GetEngine().Assets().Add("slots.json", std::make_unique<SaveSlots>()));
        slots->saveControllers = {&preferenceStore, &manager().secure};
    }
    ~SaveSlotsTest() override {
        // The destructor body runs before the members are destroyed, so tracked, log and prefs
        // still exist while the Core shuts down. The folder goes last, which also removes files
        // written during shutdown.
        core->Shutdown();
        engine::Application::SetIdentity(engine::Application::Identifier(), savedVersion);
        engine::Application::SetPersistentDataPath("");
        UnbiasedTime::SetDefaultResolver(nullptr);
        std::filesystem::remove_all(dataDir);
    }
    // The cast holds because the factory above makes a SaveGameManager.
    SaveGameManager& manager() { return static_cast<SaveGameManager&>(*core->save); }
    std::filesystem::path Folder() const { return dataDir / "SaveSlots"; }
    // The slot folder must exist first. A failed ASSERT leaves just this helper, not the calling
    // test.
    void WriteSlotFile(const std::string& name, const std::string& note, const std::string& blob) {
        SlotData d;
        d.Set("_secured_", blob);
        d.note = note;
        ASSERT_TRUE(d.SerializeToFile(Folder() / name, false, nullptr));
    }
    std::vector<int> SlotIds() const {
        std::vector<int> ids;
        for (const auto& s : slots->savegames)
            ids.push_back(s.slotID);
        return ids;
    }

    engine::testing::FrameHarness h;
    engine::PlayerPreferences prefs;
    // Keeps a pointer to prefs, so it must stay declared after it.
    PreferencesController preferenceStore{&prefs};
    LogCapture log;
    std::filesystem::path dataDir;
    std::string savedVersion;
    // Borrowed, like slots: the asset database was handed the owning pointers.
    Core* core = nullptr;
    SaveSlots* slots = nullptr;
    Tracked tracked;
};
