#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class NetworkReachability
{
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// Screen sleep settings: a number of seconds, or one of these.
struct SleepTimeout
{
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The running application as the game sees it. Focus and pause changes are passed on to every live
// behaviour once per change; links are recorded, and handed to the desktop only when a backend installed
// an opener (the desktop window does; headless runs and tests never launch anything).
class Application
{
public:
    static std::string productName();
    static std::string version();
    static bool isPlaying() { return true; }
    static bool isEditor() { return false; }
    // The iOS-only paths; false on the desktop, settable so tests can reach them.
    static bool isIosTarget();

    static bool isFocused();
    static bool isPaused();
    // Delivers OnApplicationFocus / OnApplicationPause only when the state actually changes.
    static void SetFocus(bool _hasFocus);
    static void SetPaused(bool _paused);
    static void Quit();

    static int sleepTimeout();
    static void SetSleepTimeout(int _timeout);

    // Records the link and hands it to the opener, if one is installed.
    static void OpenURL(std::string_view _url);
    static const std::vector<std::string>& OpenedUrls();
    using UrlOpener = std::function<void(const std::string&)>;
    static void SetUrlOpener(UrlOpener _opener);

    static NetworkReachability internetReachability();

    // Controls for tests.
    static void SetInternetReachability(NetworkReachability _reachability);
    static void SetProductName(std::string _name);
    static void SetVersion(std::string _version);
    static void SetIosTarget(bool _ios);
    // Forgets every setting made since start-up (the opener stays: it belongs to the backend).
    static void Reset();
};

} // namespace engine
