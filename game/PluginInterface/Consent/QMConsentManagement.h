#pragma once
#include <atomic>
#include <functional>

// The game's door to the advertising-consent service. The service reports on its own thread; the
// form-closed report clears ConsentFormShowing at once and runs the dismissal listeners on the main
// thread at the next frame.
class QMConsentManagement
{
public:
    QMConsentManagement() = delete;

    // A form is on screen.
    static std::atomic<bool> ConsentFormShowing;

    static bool CanRequestAds();
    static bool ShouldShowConsentForm();
    // The player may open the form again to change the choice.
    static bool CanUpdateConsentStatus();
    // Does nothing while a form is already showing.
    static void ShowConsentForm();
    // Runs each time a form is closed.
    static void AddListenerOnConsentDismissed(std::function<void()> _listener);
};
