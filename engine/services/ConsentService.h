#pragma once
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/CallLog.h"
#include "engine/services/ServiceWorker.h"

namespace engine
{

enum class ConsentStatus
{
    Unknown,
    Required,
    NotRequired,
    Obtained
};

enum class ConsentReportKind
{
    InfoUpdated,
    FormClosed
};

struct ConsentReport
{
    ConsentReportKind kind = ConsentReportKind::InfoUpdated;
    bool consentRequired = false;
};

// The advertising-consent service. It reports on its own thread, like the advert service. The form either
// answers at once with the preset answer (headless) or waits, showing, until AnswerForm (a desktop dialog).
// Answering sets the status to obtained; a declined form allows no advert requests.
class ConsentService
{
public:
    using ReportHandler = std::function<void(const ConsentReport&)>;

    static ConsentService& Instance();
    ConsentService() = default;
    ~ConsentService();
    ConsentService(const ConsentService&) = delete;
    ConsentService& operator=(const ConsentService&) = delete;

    // Reports InfoUpdated with whether consent is required.
    void RequestInfoUpdate();
    ConsentStatus Status() const;
    bool CanRequestAds() const;
    // A form must be shown now.
    bool IsFormRequired() const;
    // The player may open the form again to change the choice.
    bool PrivacyOptionsRequired() const;
    // Reports FormClosed once the form is answered. A form already showing is not shown twice.
    void ShowForm();
    bool IsFormShowing() const;
    void SetReportHandler(ReportHandler _handler);
    // Control for tests: returns once every report asked for so far has reached the report handler.
    void WaitForReports();

    // Controls. Not required by default.
    void SetStatus(ConsentStatus _status);
    void SetPrivacyOptionsRequired(bool _required);
    // The form waits for AnswerForm instead of answering by itself.
    void SetFormWaitsForAnswer(bool _waits);
    // The answer a form that answers by itself gives.
    void SetPresetAnswer(bool _accept);
    // Answers the form on show (what the desktop dialog calls).
    void AnswerForm(bool _accept);

    std::vector<std::string> Calls() const { return calls.Entries(); }
    void Reset();

    static const char* StatusName(ConsentStatus _status);
    static std::optional<ConsentStatus> ParseStatus(std::string_view _text);

private:
    void Report(ConsentReport _report);

    mutable std::mutex mutex;
    ReportHandler handler;
    ConsentStatus status = ConsentStatus::NotRequired;
    bool adsAllowed = true;
    bool privacyOptions = false;
    bool formShowing = false;
    bool formWaits = false;
    bool presetAccept = true;
    CallLog calls;
    ServiceWorker worker;
};

} // namespace engine
