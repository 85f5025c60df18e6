/*
 * Implements the recording doubles and the fixture that the spine tests share. Services, listeners
 * and the save manager append one line per call to a single journal, many with the running Core's
 * state at that moment, and then mostly pass the call on to their base class. The fixture's
 * constructor empties the journal and installs its own process-wide defaults before making a Core,
 * and its destructor puts those defaults back.
 */
#include "tests/core/spine/SpineTestSupport.h"

ENGINE_REGISTER_TYPE(PlainService)
ENGINE_REGISTER_TYPE(TickingService)
ENGINE_REGISTER_TYPE(FailingService)
ENGINE_REGISTER_TYPE(PlainObjectCreator)
ENGINE_REGISTER_TYPE(JournalListener)

std::vector<std::string>& Journal() {
    // One list for the whole process, created on first use. It outlives each test, so the fixture
    // has to clear it before a test records anything.
    static std::vector<std::string> journal;
    return journal;
}

std::string StateName(InitializationState state) {
    switch (state) {
        case InitializationState::NotInitialized:
            return "NotInitialized";
        case InitializationState::Initializing:
            return "Initializing";
        case InitializationState::Restarting:
            return "Restarting";
        case InitializationState::Initialized:
            return "Initialized";
        case InitializationState::ShuttingDown:
            return "ShuttingDown";
        case InitializationState::ShutDown:
            return "ShutDown";
    }
    return "?";
}

// The state is read when the line is written, so an entry shows which phase of the Core the call
// came in. With no running Core the suffix is "(no core)", which lets calls made before start or
// after the end be recorded too.
std::string WithCoreState(const std::string& what) {
    Core* core = Core::Instance();
    return what + " (" + (core ? StateName(core->State()) : std::string("no core")) + ")";
}

void RecordingSaveManager::Initialize() {
    Journal().push_back("save.Initialize");
    // The hook runs before the base class initialises, so a test can look at the Core while the
    // save manager is still starting.
    if (onInitialize) onInitialize();
    MinimalSaveGameManager::Initialize();
}
void RecordingSaveManager::RegisterSaveGameHandler(ISaveDataHandler& handler, const engine::Object* owner) {
    Journal().push_back("save.Register " + handler.SaveDataKey());
    MinimalSaveGameManager::RegisterSaveGameHandler(handler, owner);
}
void RecordingSaveManager::CreateOrLoadSaveData(bool skipReload) {
    Journal().push_back(std::string("save.CreateOrLoadSaveData ") + (skipReload ? "true" : "false"));
    MinimalSaveGameManager::CreateOrLoadSaveData(skipReload);
}
void RecordingSaveManager::HandleAutoSave() {
    Journal().push_back("save.HandleAutoSave");
    MinimalSaveGameManager::HandleAutoSave();
}
bool RecordingSaveManager::SaveGame() {
    Journal().push_back("save.SaveGame");
    // The journal line is already written when this throws, so a failed save still shows as
    // attempted, while the base class never gets to save.
    if (throwOnSave) throw std::runtime_error("disk full");
    return MinimalSaveGameManager::SaveGame();
}
void RecordingSaveManager::SetEnableSaveGame(bool enable) {
    Journal().push_back(WithCoreState(std::string("save.EnableSaveGame ") + (enable ? "true" : "false")));
    MinimalSaveGameManager::SetEnableSaveGame(enable);
}
void RecordingSaveManager::Reload() {
    Journal().push_back(WithCoreState("save.Reload"));
    MinimalSaveGameManager::Reload();
}
void RecordingSaveManager::OnShutdown() {
    Journal().push_back(WithCoreState("save.OnShutdown"));
    MinimalSaveGameManager::OnShutdown();
}

void PlainService::Initialize() {
    Journal().push_back(WithCoreState("init " + label));
    BaseOrvaneService<>::Initialize();
}
void PlainService::Disable() {
    Journal().push_back(WithCoreState("disable " + label));
    BaseOrvaneService<>::Disable();
}
// Written without the Core's state, so an expected entry is just "update " and the label.
void TickingService::Update() {
    Journal().push_back("update " + label);
}
void TickingService::Restart() {
    Journal().push_back(WithCoreState("restart " + label));
}
// It throws without calling PlainService::Initialize, so the base initialisation does not run and
// the journal line is the trace of the attempt.
void FailingService::Initialize() {
    Journal().push_back("init " + label);
    throw std::out_of_range("boom");
}
void PlainObjectService::Initialize() {
    Journal().push_back("init plain object");
    initialized = true;
}
std::shared_ptr<IOrvaneService> PlainObjectCreator::CreateService() {
    return std::make_shared<PlainObjectService>();
}
void JournalListener::OnInitialize(Core& c) {
    // The suffix appears if the Core passed in is not the running instance, so a plain comparison
    // of journal lines also checks the argument.
    Journal().push_back(WithCoreState(label + " told") + (&c == Core::Instance() ? "" : " (wrong core)"));
}

// The factory is set before the Core is made, so that the Core's save manager is a
// RecordingSaveManager. Manager() relies on this, as it casts without a check.
SpineTest::SpineTest() {
    Journal().clear();
    UnbiasedTime::SetDefaultResolver(std::make_shared<OfflineHostResolver>());
    Core::SetSaveManagerFactory([] { return std::make_unique<RecordingSaveManager>(); });
    owner = h.Create("ListenerOwner");
    core = MakeCore("core.json");
}

// These settings are static and would leak into the next test. The body runs before the members
// are destroyed, so the harness and the log capture still exist while they are reset.
SpineTest::~SpineTest() {
    Core::SetSaveManagerFactory({});
    UnbiasedTime::SetDefaultResolver(nullptr);
    UnbiasedTime::SetDefaultSettings(TrustedTimeSettings{});
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    for (auto type : {engine::LogType::Log, engine::LogType::Warning, engine::LogType::Error,
                      engine::LogType::Assert, engine::LogType::Exception})
        engine::Log::SetStackTraceLogType(type, engine::StackTraceLogType::ScriptOnly);
}

Core* SpineTest::MakeCore(const std::string& path) {
    return static_cast<Core*>(h.GetEngine().Assets().Add(path, std::make_unique<Core>()));
}

std::vector<std::string> SpineTest::JournalOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : Journal())
        if (line.starts_with(prefix)) out.push_back(line);
    return out;
}
