#pragma once
// Shared pieces of the save-manager tests: a manager over an in-memory preference store with test key
// material, a handler that records what it is asked, and a framework handler asset with an XML state.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../storage/StorageTestUtil.h"
#include "engine/platform/ManualClockSource.h"
#include "engine/platform/PlayerPreferences.h"
#include "src/persistence/AESEncryption.h"
#include "src/persistence/AssetSaveHandler.h"
#include "src/persistence/SaveGameManager.h"
#include "tests/support/FrameHarness.h"

inline constexpr const char* TEST_MASK = "Projectile";

inline std::string TestKeyMaterial(unsigned char fill = 0x5A) {
    return AESEncryption::MakeKeyMaterial(Bytes(32, fill), Bytes(16, 0x3C), TEST_MASK);
}

// Records every call; its text and dirty flag are set by the test.
class RecordingHandler : public ISaveDataHandler {
public:
    RecordingHandler(std::string key, int32_t version = 1) : key(std::move(key)), version(version) {}

    std::string key;
    int32_t version;
    bool dirty = false;
    std::optional<std::string> text;
    std::vector<std::string> calls;
    std::optional<SaveDataWrapper> lastLoaded;

    std::string SaveDataKey() const override { return key; }
    int32_t SaveDataVersion() const override { return version; }
    bool IsDirtySaveData() const override { return dirty; }
    void SetIsDirtySaveData(bool d) override { dirty = d; }
    void CreateNewSaveData() override { calls.push_back("new"); }
    std::optional<std::string> GetSaveData() override {
        calls.push_back("get");
        return text;
    }
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override {
        calls.push_back("load " + loaded.value_or(SaveDataWrapper{}).data.value_or("<none>"));
        lastLoaded = loaded;
    }
    void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override {
        calls.push_back("reload " +
                        (loaded ? loaded->data.value_or("<none>") : std::string("<no envelope>")));
        lastLoaded = loaded;
    }
};

struct ProfileState : OrvaneSaveData {
    static constexpr std::string_view XML_ROOT = "ProfileState";
    std::string name;
    int32_t level = 0;
    void VisitXml(auto& v) {
        v.Element("name", name);
        v.Element("level", level);
    }
};

// A framework handler asset of version 3 whose upgrade reads older data and adds 100 to the level, unless
// told that upgrading fails.
class ProfileHandler : public AssetSaveHandler<ProfileState> {
public:
    int32_t version = 3;
    bool upgradeFails = false;
    bool encodingFails = false;
    int upgrades = 0;

    std::string SaveDataKey() const override { return "Profile"; }
    int32_t SaveDataVersion() const override { return version; }
    std::unique_ptr<ProfileState> HandleUpgrade(const SaveDataWrapper& loaded) override {
        ++upgrades;
        if (upgradeFails) return nullptr;
        auto state = Deserialize(loaded.data.value_or(""));
        if (state) state->level += 100;
        return state;
    }
    std::string Serialize() override { return encodingFails ? std::string() : AssetSaveHandler::Serialize(); }
};

// The envelope text a handler's data is stored as.
inline std::string EnvelopeText(const std::string& data, int32_t version) {
    return SerializationUtility::SerializeToBase64(SaveDataWrapper(data, version), false, nullptr);
}

inline std::string ProfileData(const std::string& name, int32_t level) {
    ProfileState s;
    s.name = name;
    s.level = level;
    return SerializationUtility::SerializeToBase64(s, false, nullptr);
}

class ManagerTest : public ::testing::Test {
protected:
    ManagerTest() : clockScope(clock) { Configure(manager); }

    void Configure(SaveGameManager& m) {
        m.secure.key1 = TestKeyMaterial();
        m.secure.key2 = TEST_MASK;
        m.SetPreferences(&prefs);
    }
    // A blob holding these entries, written as an earlier run would have left it.
    void Persist(const std::vector<std::pair<std::string, std::string>>& entries) {
        SaveGameManager earlier;
        Configure(earlier);
        earlier.secure.Initialize();
        for (const auto& [k, v] : entries)
            earlier.secure.SetString(k, v);
        ASSERT_TRUE(earlier.secure.Save(true));
    }
    // The entries of the persisted blob, read as a later run would.
    std::optional<SecureStorage::Map> PersistedMap() {
        SaveGameManager later;
        Configure(later);
        later.secure.Initialize();
        if (!prefs.HasKey("_secured_")) return std::nullopt;
        return *later.secure.Data();
    }
    std::string PersistedString(const std::string& key) {
        auto map = PersistedMap();
        const std::string* v = map ? map->Find(key) : nullptr;
        return v ? *v : std::string("<absent>");
    }

    engine::ManualClockSource clock;
    engine::ScopedClockSource clockScope;
    engine::PlayerPreferences prefs;
    SaveGameManager manager;
    LogCapture log;
};
