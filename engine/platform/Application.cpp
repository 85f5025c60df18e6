/*
 * Holds the application's process-wide settings and the services tied to the platform: the data
 * folder, links and the quit request. All of it lives in one AppState reached through State().
 * OpenURL records a link and passes it to the registered opener; OpenWithDesktop does the actual
 * launching and is not called by OpenURL itself, so it has to be registered as the opener or
 * called directly.
 */
#include "engine/platform/Application.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/platform/Log.h"

extern char** environ;

namespace engine {

namespace {

struct AppState {
    std::string identifier = "com.orvane.planetsiege";
    std::string version = "1.0.0";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    int targetFrameRate = -1;
    int sleepTimeout = SleepTimeout::SystemSetting;
    std::string persistentDataOverride;
    std::vector<std::string> openedUrls;
    Application::UrlOpener opener;
    // Covers dataListener only; quitRequested is atomic instead, so both can be used from other
    // threads.
    std::mutex listenerMutex;
    std::function<void()> dataListener;
    std::atomic<bool> quitRequested{false};
};

AppState& State() {
    // Built on first use, so calls during static initialisation of other code already find it
    // ready.
    static AppState state;
    return state;
}

std::string HomeDirectory() {
    // An empty HOME counts as unset; the password database comes next, then the current directory.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::filesystem::path DefaultDataRoot() {
    // A relative XDG_DATA_HOME is ignored, as the folder would then depend on the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return xdg;
    return std::filesystem::path(HomeDirectory()) / ".local" / "share";
}

bool HasOpenableScheme(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "mailto:"}) {
        if (url.rfind(scheme, 0) == 0) return true;
    }
    return false;
}

}  // namespace

const std::string& Application::Identifier() {
    return State().identifier;
}
const std::string& Application::Version() {
    return State().version;
}
void Application::SetIdentity(std::string identifier, std::string version) {
    // The identifier names the default data folder, so changing it later moves where
    // PersistentDataPath points.
    State().identifier = std::move(identifier);
    State().version = std::move(version);
}

RuntimePlatform Application::Platform() {
    return State().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
int Application::SleepTimeout() {
    return State().sleepTimeout;
}
void Application::SetSleepTimeout(int timeout) {
    State().sleepTimeout = timeout;
}

std::string Application::PersistentDataPath() {
    const AppState& s = State();
    const std::filesystem::path path = s.persistentDataOverride.empty()
                                           ? DefaultDataRoot() / s.identifier
                                           : std::filesystem::path(s.persistentDataOverride);
    // With an error_code a failure is logged instead of thrown, and the path is returned all the
    // same.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("Cannot create the persistent data folder " + path.string() + ": " + ec.message());
    return path.string();
}

void Application::SetPersistentDataPath(std::string path) {
    State().persistentDataOverride = std::move(path);
}

void Application::PersistentDataWritten() {
    AppState& s = State();
    std::function<void()> listener;
    {
        // Copied under the lock but called outside it, so a listener can call
        // SetPersistentDataListener without deadlocking.
        std::lock_guard lock(s.listenerMutex);
        listener = s.dataListener;
    }
    if (listener) listener();
}

void Application::SetPersistentDataListener(std::function<void()> listener) {
    AppState& s = State();
    std::lock_guard lock(s.listenerMutex);
    s.dataListener = std::move(listener);
}

void Application::OpenURL(const std::string& url) {
    AppState& s = State();
    // Recorded first, so the list also holds links that found no opener.
    s.openedUrls.push_back(url);
    if (s.opener) {
        s.opener(url);
    } else {
        Log::Info("OpenURL (no opener registered): " + url);
    }
}

const std::vector<std::string>& Application::OpenedUrls() {
    return State().openedUrls;
}
void Application::ClearOpenedUrls() {
    State().openedUrls.clear();
}
void Application::SetUrlOpener(UrlOpener opener) {
    State().opener = std::move(opener);
}

bool Application::OpenWithDesktop(const std::string& url) {
    if (!HasOpenableScheme(url)) {
        Log::Warning("OpenURL refused a URL that is not http, https or mailto: " + url);
        return false;
    }
#if defined(__EMSCRIPTEN__)
    // A new tab that cannot reach back into the game's page.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
    return true;
#else
    // The scheme check also means the argument cannot start with '-' and be read as an option.
    std::string program = "xdg-open";
    // argv needs writable characters, hence the copies; the URL goes as one argument with no shell
    // parsing it here.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    // Zero only means the process was started, not that the link opened.
    if (rc != 0) {
        Log::Warning("OpenURL could not start xdg-open");
        return false;
    }
    // Reap the child without blocking the frame.
    std::thread([pid] {
        int status = 0;
        // The thread can outlive this call, so it holds pid by value; an unreaped child would stay
        // a zombie.
        waitpid(pid, &status, 0);
    }).detach();
    return true;
#endif
}

void Application::Quit() {
    // Only raises a flag, which stays up until ResetQuitRequest.
    State().quitRequested.store(true);
}
bool Application::IsQuitRequested() {
    return State().quitRequested.load();
}
void Application::ResetQuitRequest() {
    State().quitRequested.store(false);
}

}  // namespace engine
