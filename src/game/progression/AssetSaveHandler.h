#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/content/DataAsset.h"
#include "src/core/Core.h"
#include "src/persistence/ISaveDataHandler.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SaveLog.h"
#include "src/persistence/UnreadableSaveData.h"

namespace game {

// The base of the game's progression assets: one state record, stored as compact JSON (the record's
// to_json / from_json), always written by every save. The envelope's version is not looked at. A record
// whose to_json / from_json take nlohmann::ordered_json keeps its members in the order it writes them (the
// progression formats fix that order); one written for nlohmann::json gets its members sorted by name.
//
// ENGINE_TYPE takes one base argument, so name the base with an alias first:
//     using Base = game::AssetSaveHandler<LevelState>;
//     ENGINE_TYPE(LevelProgression, Base)
template <class TStateClass>
requires std::default_initializable<TStateClass>
class AssetSaveHandler : public engine::DataAsset, public ISaveDataHandler {
public:
    using Super = engine::DataAsset;
    static const engine::TypeInfo& StaticType() {
        static const engine::TypeInfo info("game::AssetSaveHandler<TStateClass>", &Super::StaticType(), {});
        return info;
    }
    const engine::TypeInfo& GetType() const override { return StaticType(); }

    // None until created or loaded.
    TStateClass* State() const { return state.get(); }
    void SetState(std::unique_ptr<TStateClass> value) { state = std::move(value); }

    // A freshly loaded asset has no state.
    void OnEnable() override { state.reset(); }

    // Registers with the running framework's save manager (which hands it its data at once when the store
    // is open); nothing when it already has state.
    void Initialize() {
        if (state) return;
        if (Core* core = Core::Instance())
            core->save->RegisterSaveGameHandler(*this);
        else
            SaveLog::Error(SaveDataKey(), "Core instance could not be found!");
    }

    bool IsDirtySaveData() const override { return true; }
    void SetIsDirtySaveData(bool) override {}
    void CreateNewSaveData() override { state = std::make_unique<TStateClass>(); }
    std::optional<std::string> GetSaveData() override {
        saveDataFailed = false;
        if (!state) return std::nullopt;
        try {
            return Json(*state).dump();
        } catch (const std::exception& e) {
            SaveLog::Exception(SaveDataKey(), e);
            saveDataFailed = true;
            return std::nullopt;
        }
    }
    bool SaveDataFailed() const override { return saveDataFailed; }
    // Data that does not read as the state is logged and copied aside, and the asset starts fresh.
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override {
        if (!loaded || !loaded->data) {
            CreateNewSaveData();
            return;
        }
        try {
            auto value =
                std::make_unique<TStateClass>(Json::parse(*loaded->data).template get<TStateClass>());
            state = std::move(value);
        } catch (const std::exception& e) {
            SaveLog::Error(SaveDataKey(), std::string("Unable to read save data: ") + e.what());
            KeepUnreadableSaveData(SaveDataKey(), *loaded);
            CreateNewSaveData();
        }
    }
    // Without stored data the current state stays.
    void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override {
        if (loaded) LoadSaveDataWrapper(loaded);
    }

private:
    using Json = std::conditional_t<std::is_constructible_v<nlohmann::ordered_json, const TStateClass&>,
                                    nlohmann::ordered_json, nlohmann::json>;

    std::unique_ptr<TStateClass> state;
    bool saveDataFailed = false;
};

}  // namespace game
