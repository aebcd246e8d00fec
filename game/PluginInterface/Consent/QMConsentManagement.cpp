/*
 * Stands between the game and the consent service. The first call that needs the service connects
 * the report handler and asks for an info update. Its answers then travel through the main-thread
 * queue to GDPRConsent::IsInEU or to the dismissed listeners. ConsentFormShowing keeps a second
 * form from being opened over the first.
 */
#include "game/PluginInterface/Consent/QMConsentManagement.h"

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/services/ConsentService.h"
#include "game/PluginInterface/Consent/GDPRConsent.h"
#include "game/PluginInterface/Consent/QMConsentData.h"
#include "game/PluginInterface/RuntimeUtility.h"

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

void VerboseLog(const std::string& _message)
{
    if (QMConsentData::Load().verboseLogging)
        engine::Debug::Log("QMConsentManagement:: " + _message);
}

void OnDismissed()
{
    VerboseLog("form dismissed");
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
        // Set before the service is called, so the handler is installed once even if one of those
        // calls leads back here.
        State().connected = true;
        service.SetReportHandler(
            [](const engine::ConsentReport& _report)
            {
                if (_report.kind == engine::ConsentReportKind::InfoUpdated)
                {
                    const bool required = _report.consentRequired;
                    // Until this runs the region flag keeps its default of false. Setting it sends
                    // nothing to the advert service, which reads it at the next UpdateConsent.
                    RuntimeUtility::Enqueue([required] { GDPRConsent::IsInEU = required; });
                    return;
                }
                // Cleared at once, while the listeners wait for the queue; the flag is atomic
                // because this may run on the service's thread.
                QMConsentManagement::ConsentFormShowing = false;
                RuntimeUtility::Enqueue(OnDismissed);
            });
        // Whether consent rules apply comes with the service's first info update.
        service.RequestInfoUpdate();
    }
    return service;
}

[[maybe_unused]] const bool registeredReset = (engine::Engine::AddResetHook(
                                                   []
                                                   {
                                                       // Clearing the state also forgets the connection, so
                                                       // the next use installs the handler and asks for the
                                                       // info again.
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
    // Fetched first so that the handler is in place before the form opens; otherwise its dismissal
    // could go unheard.
    auto& service = Service();
    // Tests and sets in one step: of two calls only the first finds false and opens the form.
    if (ConsentFormShowing.exchange(true))
        return;
    VerboseLog("showing the form");
    service.ShowForm();
}

void QMConsentManagement::AddListenerOnConsentDismissed(std::function<void()> _listener)
{
    // Adding a listener does not connect the service; that waits for one of the calls above.
    State().dismissedListeners.push_back(std::move(_listener));
}
