/*
 * Checks the two JSON layouts for save data. In the older one each handler's envelope is itself
 * JSON text stored as a string, so reading takes two steps: the outer object first, then each
 * envelope. In the newer one envelopes are nested objects read in one step. The tests compare
 * exact text, follow both layouts back to equal wrappers, and show which errors are swallowed and
 * which reach the caller.
 */
#include <gtest/gtest.h>

#include "src/persistence/JSONStorage.h"

namespace {

// Hands out fixed answers from its public fields. The loading methods do nothing, because these
// tests only write from handlers and compare the wrappers read back directly.
class FakeHandler : public ISaveDataHandler {
public:
    FakeHandler(std::string key, int version, std::optional<std::string> data)
        : key(std::move(key)), version(version), data(std::move(data)) {}
    std::string SaveDataKey() const override { return key; }
    int32_t SaveDataVersion() const override { return version; }
    bool IsDirtySaveData() const override { return dirty; }
    void SetIsDirtySaveData(bool d) override { dirty = d; }
    void CreateNewSaveData() override {}
    std::optional<std::string> GetSaveData() override { return data; }
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>&) override {}
    void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>&) override {}

    std::string key;
    int version;
    std::optional<std::string> data;
    bool dirty = true;
};

TEST(JSONStorage, WritesEnvelopesWithDataBeforeVersion) {
    FakeHandler levels("LevelProgression", 0, "{\"world\":2}");
    FakeHandler game("Game", 1, std::nullopt);
    // The list order is the output order: LevelProgression stays before Game although the alphabet
    // says otherwise. It holds plain pointers, so the handlers must outlive it.
    const JSONStorage::HandlerList handlers = {{"LevelProgression", &levels}, {"Game", &game}};
    // The quotes around world are escaped twice, once when the envelope is written and again when
    // that text becomes a string in the outer object. Missing data is written as null, not left
    // out.
    EXPECT_EQ(
        JSONStorage::SerializeStringDictionary(handlers),
        R"({"LevelProgression":"{\"data\":\"{\\\"world\\\":2}\",\"version\":0}","Game":"{\"data\":null,\"version\":1}"})");
    EXPECT_EQ(
        JSONStorage::SerializeWrapperDictionary(handlers),
        R"({"LevelProgression":{"data":"{\"world\":2}","version":0},"Game":{"data":null,"version":1}})");
    EXPECT_TRUE(levels.dirty);  // building an envelope for the legacy form leaves the dirty flag alone
}

TEST(JSONStorage, ReadsTheOlderLayoutBack) {
    FakeHandler a("Upgrade", 0, "{}");
    FakeHandler b("UserConsent", 1, "x");
    const JSONStorage::HandlerList handlers = {{"Upgrade", &a}, {"UserConsent", &b}};
    auto strings = JSONStorage::DeserializeStringDictionary(JSONStorage::SerializeStringDictionary(handlers));
    ASSERT_TRUE(strings);
    const auto wrappers = JSONStorage::ConvertToWrapperDictionary(*strings);
    ASSERT_EQ(wrappers.Count(), 2u);
    EXPECT_EQ(*wrappers.Find("Upgrade"), SaveDataWrapper("{}", 0));
    EXPECT_EQ(*wrappers.Find("UserConsent"), SaveDataWrapper("x", 1));
    std::vector<std::string> order;
    for (const auto& [k, v] : wrappers)
        order.push_back(k);
    EXPECT_EQ(order, (std::vector<std::string>{"Upgrade", "UserConsent"}));

    const auto direct =
        JSONStorage::DeserializeWrapperDictionary(JSONStorage::SerializeWrapperDictionary(handlers));
    EXPECT_EQ(direct, wrappers);
}

TEST(JSONStorage, BadLegacyTextIsLoggedAndLeftOut) {
    // In turn: empty text, no JSON, an array instead of an object, a member that is not a string,
    // a repeated key and a missing closing brace. One such fault rejects the whole text.
    for (const char* json : {"", "not json", "[1,2]", R"({"a":1})", R"({"a":"x","a":"y"})", R"({"a":"x")"}) {
        EXPECT_FALSE(JSONStorage::DeserializeStringDictionary(json)) << json;
    }
    // Here the outer map is sound and the faults sit in single envelopes, so only the bad entries
    // are dropped and two of five remain.
    JSONStorage::StringMap old;
    old.Set("good", R"({"data":"d","version":2})");
    old.Set("broken", R"({"data":)");
    old.Set("wrongType", R"({"data":5,"version":1})");
    // The version is a 32-bit integer with a maximum of 2147483647, so this number does not fit
    // and must not be wrapped round.
    old.Set("hugeVersion", R"({"data":"d","version":99999999999})");
    // An empty object is a valid envelope: absent data reads as no value and an absent version as
    // 0.
    old.Set("defaults", R"({})");
    const auto wrappers = JSONStorage::ConvertToWrapperDictionary(old);
    EXPECT_EQ(wrappers.Count(), 2u);
    EXPECT_EQ(*wrappers.Find("good"), SaveDataWrapper("d", 2));
    EXPECT_EQ(*wrappers.Find("defaults"), SaveDataWrapper(std::nullopt, 0));
    // The newer layout has no such tolerance; the parse error reaches the caller.
    EXPECT_THROW(JSONStorage::DeserializeWrapperDictionary("{"), nlohmann::json::exception);
}

TEST(JSONStorage, SafeJSONExecuteReportsFailure) {
    EXPECT_TRUE(JSONStorage::SafeJSONExecute([] {}));
    EXPECT_FALSE(JSONStorage::SafeJSONExecute([] { auto j = nlohmann::json::parse("{"); }));
    // Exceptions that do not come from the JSON library are turned into false as well.
    EXPECT_FALSE(JSONStorage::SafeJSONExecute([] { throw std::runtime_error("other"); }));
}

}  // namespace
