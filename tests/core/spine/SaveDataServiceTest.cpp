/*
 * Checks how a service built on BaseOrvaneService creates, loads, upgrades and drops its saved
 * state. The service registers itself with the save manager during Core start-up and gets fresh
 * state when the store opens. After that the tests hand it stored text directly, each with a
 * version number, and look at the state, the dirty flag and the log. The version decides the path:
 * equal or newer text is decoded, older text goes to HandleUpgrade.
 */
#include <gtest/gtest.h>

#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SerializationUtility.h"
#include "tests/core/spine/SpineTestSupport.h"

namespace {

using engine::LogType;

struct ScoreData {
    static constexpr std::string_view XML_ROOT = "ScoreData";
    int32_t best = 0;
    // Not owned. It records which handler the service passed in, so that the tests can check the
    // link.
    ISaveDataHandler* handler = nullptr;

    // One visitor function describes the XML for writing and for reading, so both directions use
    // the same element name.
    void VisitXml(auto& v) { v.Element("best", best); }
    void Initialize(ISaveDataHandler& h) { handler = &h; }
};

struct ScoreSettings {
    int32_t maxEntries = 10;
    void Reflect(engine::Reflector& r) { r.Field("maxEntries", maxEntries); }
};

class ScoreService : public BaseOrvaneService<ScoreData, ScoreSettings> {
public:
    using Base = BaseOrvaneService<ScoreData, ScoreSettings>;
    // Serves as both the save key and the tag in front of log messages.
    std::string label = "Scores";
    int settingsWrites = 0;
    std::string ServiceKey() const override { return label; }
    // With version 2 the tests can use 1 as older data and 3 as newer data.
    int32_t ServiceSaveVersion() const override { return 2; }
    // Counts the writes and passes them on, to show whether settings changes go through this
    // override.
    void SetSettings(const ScoreSettings& value) override {
        ++settingsWrites;
        Base::SetSettings(value);
    }
};

class UpgradingScoreService : public ScoreService {
public:
    std::unique_ptr<ScoreData> HandleUpgrade(const SaveDataWrapper& loaded) override {
        auto state = std::make_unique<ScoreData>();
        // Uses the length of the stored text as the result, which proves that the upgrade hook
        // received the raw text. It needs text to be present.
        state->best = int32_t(loaded.data->size());
        return state;
    }
};

// Builds stored text in the form the service reads, without encryption.
std::string Encoded(int32_t best) {
    ScoreData data;
    data.best = best;
    return SerializationUtility::SerializeToBase64(data, false, nullptr);
}

using SaveDataServiceTest = SpineTest;

TEST_F(SaveDataServiceTest, RegistersItselfOnInitializeAndGetsFreshStateWhenTheStoreOpens) {
    auto* service = AddService<ScoreService>("Scores");
    // There is no state yet; it arrives only when the store opens.
    EXPECT_FALSE(service->IsInitialized());

    core->Initialize();

    EXPECT_EQ(JournalOf("save.Register"), std::vector<std::string>{"save.Register Scores"});
    ASSERT_NE(service->state, nullptr);
    EXPECT_EQ(service->state->handler, &service->SaveDataHandler());
    EXPECT_TRUE(service->IsInitialized());
    // Fresh state counts as changed, so that the first save writes it.
    EXPECT_TRUE(service->IsDirtySaveData());
    EXPECT_EQ(service->SaveDataKey(), "Scores");
    EXPECT_EQ(service->SaveDataVersion(), 2);

    // Its text is the Base64 encoding of the state.
    service->state->best = 42;
    auto text = service->GetSaveData();
    ASSERT_TRUE(text.has_value());
    // Decoding with the same helper shows that the changed value made it into the text.
    auto decoded = SerializationUtility::TryDeserializeFromBase64<ScoreData>(*text, false, false, nullptr);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->best, 42);
    EXPECT_EQ(Manager().HandlerKeys(), std::vector<std::string>{"Scores"});
}

TEST_F(SaveDataServiceTest, LoadsStoredDataByVersion) {
    auto* service = AddService<ScoreService>("Scores");
    core->Initialize();

    service->LoadSaveDataWrapper(SaveDataWrapper(Encoded(7), 2));
    ASSERT_NE(service->state, nullptr);
    EXPECT_EQ(service->state->best, 7);
    EXPECT_FALSE(service->IsDirtySaveData()) << "current data is clean";
    // Clean state offers no text, so there is nothing for a save to write.
    EXPECT_FALSE(service->GetSaveData().has_value());

    // Version 3 is above the service's 2, yet the text is decoded without an upgrade.
    service->ReloadSaveDataWrapper(SaveDataWrapper(Encoded(9), 3));
    EXPECT_EQ(service->state->best, 9) << "newer data is read as it is";

    // Whitespace alone counts as no data. The state is replaced, so the 9 from before does not
    // survive.
    service->LoadSaveDataWrapper(SaveDataWrapper(std::string("  \n"), 2));
    EXPECT_EQ(service->state->best, 0) << "blank data gives fresh state";
    EXPECT_TRUE(service->IsDirtySaveData());
}

TEST_F(SaveDataServiceTest, OlderDataWithoutAnUpgradeLeavesNoStateAndSaysSo) {
    auto* service = AddService<ScoreService>("Scores");
    core->Initialize();

    // Version 1 is below 2 and this service has no upgrade of its own, so even text that could be
    // decoded is not used.
    service->LoadSaveDataWrapper(SaveDataWrapper(Encoded(7), 1));

    EXPECT_EQ(service->state, nullptr);
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_TRUE(log.Contains(LogType::Error, "[Scores]: Unable to deserialize save data!"));
}

TEST_F(SaveDataServiceTest, OlderDataIsUpgradedAndMarkedForTheNextSave) {
    auto* service = AddService<UpgradingScoreService>("Scores");
    core->Initialize();

    // The text is not decoded before the upgrade, so the hook sees "abc" and its length 3 becomes
    // the score.
    service->LoadSaveDataWrapper(SaveDataWrapper(std::string("abc"), 1));

    ASSERT_NE(service->state, nullptr);
    EXPECT_EQ(service->state->best, 3);
    // Upgraded state is connected to its handler in the same way as fresh state; the hook does not
    // have to do it.
    EXPECT_EQ(service->state->handler, &service->SaveDataHandler());
    // It stays dirty so that the next save replaces the old text with the current version.
    EXPECT_TRUE(service->IsDirtySaveData());
}

TEST_F(SaveDataServiceTest, UndecodableCurrentDataLeavesNoState) {
    auto* service = AddService<ScoreService>("Scores");
    core->Initialize();

    service->LoadSaveDataWrapper(SaveDataWrapper(std::string("not base64!"), 2));

    // Bad text does not fall back to fresh state, unlike blank text: the service is left without
    // state and logs an error.
    EXPECT_EQ(service->state, nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "[Scores]: Unable to deserialize save data!"));
}

TEST_F(SaveDataServiceTest, DisableDropsTheStateAndEnableResetsTheFlag) {
    auto* service = AddService<ScoreService>("Scores");
    core->Initialize();

    service->Disable();
    EXPECT_EQ(service->state, nullptr);
    // The stored flag and the method differ here. Disable leaves the flag set, but IsInitialized()
    // also needs a state and so reports false.
    EXPECT_TRUE(service->isInitialized);
    EXPECT_FALSE(service->IsInitialized());

    service->OnEnable();
    // Enabling clears the old flag, so the service starts its next run as not initialised.
    EXPECT_FALSE(service->isInitialized);
}

TEST_F(SaveDataServiceTest, OverrideSettingsGoesThroughTheSetter) {
    auto* service = AddService<ScoreService>("Scores");
    // The value 3 differs from the default of 10, so the check below shows that it was really
    // applied.
    service->OverrideSettings(ScoreSettings{3});
    EXPECT_EQ(service->Settings().maxEntries, 3);
    EXPECT_EQ(service->settingsWrites, 1);
}

TEST_F(SaveDataServiceTest, IsAServiceCreatorThatCreatesItself) {
    const auto& type = ScoreService::StaticType();
    EXPECT_TRUE(type.IsA(BaseOrvaneService<>::StaticType()));
    EXPECT_TRUE(type.IsA(ServiceCreator::StaticType()));
    auto* service = AddService<ScoreService>("Scores");
    // The service is cast to the interface first, because the two pointers can only be compared as
    // the same type.
    EXPECT_EQ(service->CreateService().get(), static_cast<IOrvaneService*>(service)) << "its own creator";
}

}  // namespace
