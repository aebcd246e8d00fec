#include "game/PluginInterface/Consent/QMConsentManagement.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/ConsentService.h"

namespace
{
struct ConsentState
{
    bool connected = false;
    std::vector<std::function<void()>> dismissedListeners;
};

ConsentState& State()
{
    static ConsentState state;
    return state;
}

void OnDismissed()
{
    // Copied, so a listener that adds another does not disturb the walk.
    auto listeners = State().dismissedListeners;
    for (auto& listener : listeners)
        if (listener)
            listener();
}

// Made on first use: the service's reports reach the game through the main-thread queue.
engine::ConsentService& Service()
{
    auto& service = engine::ConsentService::Instance();
    if (!State().connected)
    {
        State().connected = true;
        service.SetReportHandler(
            [](const engine::ConsentReport& _report)
            {
                if (_report.kind != engine::ConsentReportKind::FormClosed)
                    return;
                QMConsentManagement::ConsentFormShowing = false;
                engine::MainThreadQueue::Enqueue(OnDismissed);
            });
    }
    return service;
}

[[maybe_unused]] const bool registeredReset = (engine::Engine::AddResetHook(
                                                   []
                                                   {
                                                       State() = ConsentState{};
                                                       QMConsentManagement::ConsentFormShowing = false;
                                                   }),
                                               true);
} // namespace

std::atomic<bool> QMConsentManagement::ConsentFormShowing{false};

bool QMConsentManagement::CanRequestAds()
{
    return Service().CanRequestAds();
}

bool QMConsentManagement::ShouldShowConsentForm()
{
    return Service().IsFormRequired();
}

bool QMConsentManagement::CanUpdateConsentStatus()
{
    return Service().PrivacyOptionsRequired();
}

void QMConsentManagement::ShowConsentForm()
{
    auto& service = Service();
    if (ConsentFormShowing.exchange(true))
        return;
    service.ShowForm();
}

void QMConsentManagement::AddListenerOnConsentDismissed(std::function<void()> _listener)
{
    State().dismissedListeners.push_back(std::move(_listener));
}
