/*
 * Keeps what the game may ask about the application in one process-wide state object, with setters
 * to override it. Focus, pause and quit are not stored here: they are read from and sent to
 * Engine, and the focus and pause setters call it only on a real change. An engine reset puts the
 * state back to its defaults through a hook registered at start-up.
 */
#include "engine/platform/Application.h"

#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine
{
namespace
{
struct ApplicationState
{
    // Empty means no override, so the build's own text is given; an override of "" still counts as
    // one.
    std::optional<std::string> productName;
    std::optional<std::string> version;
    bool iosTarget = false;
    int sleepTimeout = SleepTimeout::SystemSetting;
    std::vector<std::string> openedUrls;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

ApplicationState& State()
{
    static ApplicationState state;
    return state;
}

// Held apart from ApplicationState because Reset replaces that whole object and the opener has to
// outlive it.
Application::UrlOpener& Opener()
{
    static Application::UrlOpener opener;
    return opener;
}

// The initializer runs the registration during static initialization; the value itself carries
// nothing.
const bool registered = []
{
    Engine::AddResetHook([] { Application::Reset(); });
    return true;
}();
} // namespace

std::string Application::productName()
{
    return State().productName.value_or(DRAGRACE_PRODUCT_NAME);
}
std::string Application::version()
{
    return State().version.value_or(DRAGRACE_VERSION_TEXT);
}
bool Application::isIosTarget()
{
    return State().iosTarget;
}

bool Application::isFocused()
{
    return Engine::HasFocus();
}
bool Application::isPaused()
{
    return Engine::IsPaused();
}

void Application::SetFocus(bool _hasFocus)
{
    if (_hasFocus != Engine::HasFocus())
        Engine::SendApplicationFocus(_hasFocus);
}

void Application::SetPaused(bool _paused)
{
    if (_paused != Engine::IsPaused())
        Engine::SendApplicationPause(_paused);
}

void Application::Quit()
{
    Engine::RequestQuit();
}

int Application::sleepTimeout()
{
    return State().sleepTimeout;
}
void Application::SetSleepTimeout(int _timeout)
{
    State().sleepTimeout = _timeout;
}

void Application::OpenURL(std::string_view _url)
{
    if (_url.empty())
    {
        Debug::LogWarning("Application.OpenURL: empty link ignored");
        return;
    }
    std::string url(_url);
    // Recorded before the opener runs, so the link is listed even with no opener installed.
    State().openedUrls.push_back(url);
    if (Opener())
        Opener()(url);
}

const std::vector<std::string>& Application::OpenedUrls()
{
    // The caller sees the live list, which grows with later links and is emptied by Reset.
    return State().openedUrls;
}
void Application::SetUrlOpener(UrlOpener _opener)
{
    Opener() = std::move(_opener);
}

NetworkReachability Application::internetReachability()
{
    return State().reachability;
}
void Application::SetInternetReachability(NetworkReachability _reachability)
{
    State().reachability = _reachability;
}
void Application::SetProductName(std::string _name)
{
    State().productName = std::move(_name);
}
void Application::SetVersion(std::string _version)
{
    State().version = std::move(_version);
}
void Application::SetIosTarget(bool _ios)
{
    State().iosTarget = _ios;
}

void Application::Reset()
{
    State() = ApplicationState{};
}

} // namespace engine
