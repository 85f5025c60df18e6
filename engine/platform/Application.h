// Facts about the running application and requests to the platform: identity, platform kind, frame-rate
// and screen-sleep wishes, the persistent data folder, opening URLs and quitting. Main thread only, except
// the getters of values nobody changes after start-up.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, LinuxEditor };

// Values for Application::SetSleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Application {
public:
    using UrlOpener = std::function<void(const std::string& url)>;

    // Defaults: "com.orvane.planetsiege", "1.0.0".
    static const std::string& Identifier();
    static const std::string& Version();
    static void SetIdentity(std::string identifier, std::string version);

    // LinuxPlayer unless a test or a simulation says otherwise.
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);

    // -1 (the platform's default) until set.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    // SleepTimeout::SystemSetting until set.
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);

    // $XDG_DATA_HOME/<identifier> (when XDG_DATA_HOME is an absolute path), else ~/.local/share/<identifier>;
    // created when missing. SetPersistentDataPath overrides it (an empty path restores the default).
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Writers of the persistent data folder (save slots, the preference store) call this after each
    // completed write; a platform whose files need flushing elsewhere (the browser's storage) listens.
    // The listener may be called from any thread.
    static void PersistentDataWritten();
    static void SetPersistentDataListener(std::function<void()> listener);

    // Records the URL and hands it to the registered opener; without one it is only recorded and logged.
    // The URL is never given to a shell.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();
    static void ClearOpenedUrls();
    static void SetUrlOpener(UrlOpener opener);
    // An opener for desktops: runs xdg-open with the URL as its single argument (no shell), for http,
    // https and mailto URLs only; anything else is refused with a warning. Returns whether it started.
    static bool OpenWithDesktop(const std::string& url);

    // Asks the frame loop to end; it polls IsQuitRequested.
    static void Quit();
    static bool IsQuitRequested();
    static void ResetQuitRequest();
};

}  // namespace engine
