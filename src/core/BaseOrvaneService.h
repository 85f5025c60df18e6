#pragma once
// The bases of framework services. Each is a data asset and its own creator, so a service asset listed in
// the root asset's `serviceCreators` is the service:
//
//     BaseOrvaneService<>                     a service
//     BaseOrvaneService<TSettings>            with designer-set settings
//     BaseOrvaneService<TSaveData, TSettings> also a save handler keeping one state record
//
// ENGINE_TYPE takes one base argument, so name a two-argument base with an alias first:
//     using Base = BaseOrvaneService<ConsentData, ConsentSettings>;
//     ENGINE_TYPE(UserConsentService, Base)
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/core/Core.h"
#include "src/core/DevLog.h"
#include "src/core/IOrvaneService.h"
#include "src/core/ServiceCreator.h"
#include "src/persistence/ISaveDataHandler.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SerializationUtility.h"

template <class... Ts>
class BaseOrvaneService;

template <>
class BaseOrvaneService<> : public ServiceCreator, public IOrvaneService {
public:
    using Super = ServiceCreator;
    static const engine::TypeInfo& StaticType();
    const engine::TypeInfo& GetType() const override { return StaticType(); }

    bool isInitialized = false;

    virtual std::string ServiceKey() const = 0;

    // The asset itself (not owned by the locator: assets live for the run).
    std::shared_ptr<IOrvaneService> CreateService() override {
        return std::shared_ptr<IOrvaneService>(std::shared_ptr<IOrvaneService>(), this);
    }
    bool IsInitialized() const override { return isInitialized; }
    void Initialize() override { isInitialized = true; }
    void Disable() override { isInitialized = false; }
    // A freshly loaded asset is not initialised, whatever it was when last saved.
    void OnEnable() override { isInitialized = false; }
};

template <class TSettings>
class BaseOrvaneService<TSettings> : public BaseOrvaneService<> {
public:
    using Super = BaseOrvaneService<>;
    static const engine::TypeInfo& StaticType() {
        static const engine::TypeInfo info("BaseOrvaneService<TSettings>", &Super::StaticType(), {});
        return info;
    }
    const engine::TypeInfo& GetType() const override { return StaticType(); }

    TSettings settings{};

    virtual const TSettings& Settings() const { return settings; }
    virtual void SetSettings(const TSettings& value) { settings = value; }
    void OverrideSettings(const TSettings& value) { SetSettings(value); }

    void Reflect(engine::Reflector& r) override {
        Super::Reflect(r);
        r.Field("settings", settings);
    }
};

// A state record of a save-data service: XML-encodable, told which handler owns it.
template <class T>
concept ServiceSaveData = XmlSerializable<T> && std::is_default_constructible_v<T> &&(
    requires(T& t, ISaveDataHandler& h) { t.Initialize(h); } ||
    requires(T & t, ISaveDataHandler* h) { t.Initialize(h); });

template <class TSaveData, class TSettings>
class BaseOrvaneService<TSaveData, TSettings> : public BaseOrvaneService<TSettings>, public ISaveDataHandler {
    static_assert(ServiceSaveData<TSaveData>,
                  "TSaveData needs XML encoding, a default constructor and Initialize(handler)");

public:
    using Super = BaseOrvaneService<TSettings>;
    static const engine::TypeInfo& StaticType() {
        static const engine::TypeInfo info("BaseOrvaneService<TSaveData, TSettings>", &Super::StaticType(),
                                           {});
        return info;
    }
    const engine::TypeInfo& GetType() const override { return StaticType(); }

    // None until loaded or created.
    std::unique_ptr<TSaveData> state;

    virtual int32_t ServiceSaveVersion() const { return 1; }
    ISaveDataHandler& SaveDataHandler() { return *this; }

    // ---- service ----
    // Registers with the running Core's save manager, which hands it its data when the store opens.
    void Initialize() override {
        if (Core* core = Core::Instance())
            core->save->RegisterSaveGameHandler(*this, this);
        else
            DevLog::LogError(this->ServiceKey(), "Core instance could not be found!");
        this->isInitialized = true;
    }
    bool IsInitialized() const override { return this->isInitialized && state != nullptr; }
    void Disable() override { state.reset(); }

    // ---- save handler ----
    std::string SaveDataKey() const override { return this->ServiceKey(); }
    int32_t SaveDataVersion() const override { return ServiceSaveVersion(); }
    bool IsDirtySaveData() const override { return dirty; }
    void SetIsDirtySaveData(bool value) override { dirty = value; }

    void CreateNewSaveData() override {
        state = std::make_unique<TSaveData>();
        TellState();
        dirty = true;
    }
    std::optional<std::string> GetSaveData() override {
        saveDataFailed = false;
        if (!dirty || !state) return std::nullopt;
        std::string text = SerializationUtility::SerializeToBase64(*state, false, nullptr);
        saveDataFailed = text.empty();
        if (text.empty()) return std::nullopt;
        return text;
    }
    bool SaveDataFailed() const override { return saveDataFailed; }
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override {
        if (!loaded || !loaded->data || IsBlank(*loaded->data)) {
            CreateNewSaveData();
            return;
        }
        if (loaded->version < SaveDataVersion()) {
            state = HandleUpgrade(*loaded);
            dirty = true;
        } else {
            auto decoded = SerializationUtility::TryDeserializeFromBase64<TSaveData>(*loaded->data, false,
                                                                                     false, nullptr);
            state = decoded ? std::make_unique<TSaveData>(std::move(*decoded)) : nullptr;
            dirty = false;
        }
        if (state)
            TellState();
        else
            DevLog::LogError(this->ServiceKey(), "Unable to deserialize save data!");
    }
    void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override {
        LoadSaveDataWrapper(loaded);
    }

    // State from stored data of an older version; none by default (the service then has no state).
    virtual std::unique_ptr<TSaveData> HandleUpgrade(const SaveDataWrapper& /*loaded*/) { return nullptr; }

private:
    static bool IsBlank(const std::string& text) {
        for (unsigned char c : text)
            if (!std::isspace(c)) return false;
        return true;
    }
    void TellState() {
        ISaveDataHandler& handler = *this;
        if constexpr (requires(TSaveData & t) { t.Initialize(handler); })
            state->Initialize(handler);
        else
            state->Initialize(&handler);
    }

    bool dirty = false;
    bool saveDataFailed = false;
};
