#pragma once
// The framework's save handler assets:
//
//     AssetSaveHandler<>        the abstract base of handler assets (not for direct use)
//     AssetSaveHandler<TState>  keeps one state record, stored as the Base64 of its XML encoding
//
// ENGINE_TYPE takes one base argument, so name the generic base with an alias first:
//     using Base = AssetSaveHandler<ProfileState>;
//     ENGINE_TYPE(ProfileHandler, Base)
#include <cctype>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/DataAsset.h"
#include "src/persistence/ISaveDataHandler.h"
#include "src/persistence/OrvaneSaveData.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SaveLog.h"
#include "src/persistence/SerializationUtility.h"
#include "src/persistence/UnreadableSaveData.h"

template <class... Ts>
class AssetSaveHandler;

template <>
class AssetSaveHandler<> : public engine::DataAsset, public ISaveDataHandler {
public:
    using Super = engine::DataAsset;
    static const engine::TypeInfo& StaticType();
    const engine::TypeInfo& GetType() const override { return StaticType(); }

    bool isDirtySaveData = false;

    bool IsDirtySaveData() const override { return isDirtySaveData; }
    void SetIsDirtySaveData(bool dirty) override { isDirtySaveData = dirty; }
    // Drops the state (the framework is shutting down).
    virtual void Shutdown() = 0;
};

// A state record of a framework handler: XML-encodable, default-constructible, an OrvaneSaveData.
template <class T>
concept AssetSaveState =
    XmlSerializable<T> && std::default_initializable<T> && std::derived_from<T, OrvaneSaveData>;

template <class TStateClass>
class AssetSaveHandler<TStateClass> : public AssetSaveHandler<> {
    static_assert(AssetSaveState<TStateClass>,
                  "the state needs XML encoding, a default constructor and OrvaneSaveData as its base");

public:
    using Super = AssetSaveHandler<>;
    static const engine::TypeInfo& StaticType() {
        static const engine::TypeInfo info("AssetSaveHandler<TStateClass>", &Super::StaticType(), {});
        return info;
    }
    const engine::TypeInfo& GetType() const override { return StaticType(); }

    // None until created or loaded.
    virtual TStateClass* State() const { return state.get(); }
    virtual void SetState(std::unique_ptr<TStateClass> value) { state = std::move(value); }

    void Shutdown() override { SetState(nullptr); }
    void SetDirty() { isDirtySaveData = true; }

    // Fresh default state; not dirty, so it is written only once it changes.
    void CreateNewSaveData() override {
        SetState(std::make_unique<TStateClass>());
        State()->Initialize(*this);
    }
    // None unless dirty; none as well when the state cannot be encoded, so a stored value is never
    // replaced by empty data.
    std::optional<std::string> GetSaveData() override {
        saveDataFailed = false;
        if (!isDirtySaveData) return std::nullopt;
        std::string text = Serialize();
        if (text.empty()) {
            saveDataFailed = State() != nullptr;
            return std::nullopt;
        }
        return text;
    }
    bool SaveDataFailed() const override { return saveDataFailed; }

    // The state as Base64 of its XML encoding (neither compressed nor encrypted); empty when there is no
    // state or it cannot be encoded.
    virtual std::string Serialize() {
        const TStateClass* s = State();
        return s ? SerializationUtility::SerializeToBase64(*s, false, nullptr) : std::string();
    }
    virtual std::unique_ptr<TStateClass> Deserialize(const std::string& data) {
        auto decoded =
            SerializationUtility::TryDeserializeFromBase64<TStateClass>(data, false, false, nullptr);
        return decoded ? std::make_unique<TStateClass>(std::move(*decoded)) : nullptr;
    }
    // State from an envelope of an older version; by default it is read as the current format.
    virtual std::unique_ptr<TStateClass> HandleUpgrade(const SaveDataWrapper& loaded) {
        return Deserialize(loaded.data.value_or(""));
    }

    // Stored data that neither decodes nor upgrades is logged, left under its key untouched (the handler is
    // not dirty) and copied aside; the handler goes on with fresh state in memory.
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override {
        if (!loaded || !loaded->data || IsBlank(*loaded->data)) {
            CreateNewSaveData();
            return;
        }
        if (loaded->version < SaveDataVersion()) {
            SetState(HandleUpgrade(*loaded));
            isDirtySaveData = true;
        } else {
            SetState(Deserialize(*loaded->data));
            isDirtySaveData = false;
        }
        if (!State()) {
            SaveLog::Error(Name(), "Unable to deserialize save data!");
            KeepUnreadableSaveData(SaveDataKey(), *loaded);
            CreateNewSaveData();
            isDirtySaveData = false;
            return;
        }
        State()->Initialize(*this);
    }
    void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override {
        LoadSaveDataWrapper(loaded);
    }

private:
    static bool IsBlank(const std::string& text) {
        for (unsigned char c : text)
            if (!std::isspace(c)) return false;
        return true;
    }

    std::unique_ptr<TStateClass> state;
    bool saveDataFailed = false;
};
