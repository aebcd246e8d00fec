/*
 * Keeps the consent status, the ads flag and the form state behind one mutex and reports to a
 * single handler from a worker thread. An update request or an answered form posts a job, which
 * ends in Report, where the handler is copied and then called unlocked. Showing the form either
 * answers it within the same call or leaves it open until AnswerForm. The state is changed before
 * the closing report is posted.
 */
#include "engine/services/ConsentService.h"

#include "engine/core/Debug.h"

namespace engine
{

ConsentService& ConsentService::Instance()
{
    static ConsentService instance;
    return instance;
}

ConsentService::~ConsentService()
{
    // Posted jobs capture this and use the mutex, handler and log, so the worker stops while those
    // members still exist.
    worker.Stop();
}

void ConsentService::RequestInfoUpdate()
{
    calls.Record("RequestInfoUpdate");
    worker.Post(
        [this]
        {
            // Read when the job runs, not when the update was asked for, so a SetStatus in between
            // shows in the report. The lock sits in its own block because Report takes the same
            // non-recursive mutex.
            bool required = false;
            {
                std::lock_guard<std::mutex> lock(mutex);
                required = status == ConsentStatus::Required;
            }
            Report(ConsentReport{ConsentReportKind::InfoUpdated, required});
        });
}

ConsentStatus ConsentService::Status() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return status;
}

bool ConsentService::CanRequestAds() const
{
    std::lock_guard<std::mutex> lock(mutex);
    // Obtained alone is not enough: a declined form leaves Obtained with adsAllowed false, which
    // gives false here. Unknown and Required give false too.
    return status == ConsentStatus::NotRequired || (status == ConsentStatus::Obtained && adsAllowed);
}

bool ConsentService::IsFormRequired() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return status == ConsentStatus::Required;
}

bool ConsentService::PrivacyOptionsRequired() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return privacyOptions;
}

void ConsentService::ShowForm()
{
    calls.Record("ShowForm");
    bool answerNow = false;
    bool accept = true;
    {
        // The choices are copied out so that the lock ends before AnswerForm, which locks the same
        // mutex and would deadlock under it.
        std::lock_guard<std::mutex> lock(mutex);
        if (formShowing)
            return;
        formShowing = true;
        answerNow = !formWaits;
        accept = presetAccept;
    }
    if (answerNow)
        AnswerForm(accept);
}

void ConsentService::WaitForReports()
{
    worker.WaitUntilIdle();
}

bool ConsentService::IsFormShowing() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return formShowing;
}

void ConsentService::SetReportHandler(ReportHandler _handler)
{
    std::lock_guard<std::mutex> lock(mutex);
    handler = std::move(_handler);
}

void ConsentService::SetStatus(ConsentStatus _status)
{
    calls.Record(std::string("Control status ") + StatusName(_status));
    std::lock_guard<std::mutex> lock(mutex);
    status = _status;
    // Wipes an earlier decline: after AnswerForm(false), SetStatus(Obtained) lets CanRequestAds
    // return true again. No report is posted for a status set this way.
    adsAllowed = true;
}

void ConsentService::SetPrivacyOptionsRequired(bool _required)
{
    calls.Record(std::string("Control privacy ") + (_required ? "true" : "false"));
    std::lock_guard<std::mutex> lock(mutex);
    privacyOptions = _required;
}

void ConsentService::SetFormWaitsForAnswer(bool _waits)
{
    calls.Record(std::string("Control dialog ") + (_waits ? "true" : "false"));
    std::lock_guard<std::mutex> lock(mutex);
    formWaits = _waits;
}

void ConsentService::SetPresetAnswer(bool _accept)
{
    calls.Record(std::string("Control answer ") + (_accept ? "accept" : "decline"));
    std::lock_guard<std::mutex> lock(mutex);
    presetAccept = _accept;
}

void ConsentService::AnswerForm(bool _accept)
{
    calls.Record(std::string("AnswerForm ") + (_accept ? "accept" : "decline"));
    {
        std::lock_guard<std::mutex> lock(mutex);
        // With no form open the status stays as it was and no FormClosed goes out, so a second
        // answer to the same form has no effect beyond the log and the warning.
        if (!formShowing)
        {
            Debug::LogWarning("ConsentService: no consent form on show to answer");
            return;
        }
        formShowing = false;
        status = ConsentStatus::Obtained;
        adsAllowed = _accept;
        // Set whichever way the form was answered, and kept until SetPrivacyOptionsRequired(false)
        // or Reset.
        privacyOptions = true;
    }
    worker.Post([this] { Report(ConsentReport{ConsentReportKind::FormClosed, false}); });
}

void ConsentService::Reset()
{
    // Comes before the lock, since a job still running may need this mutex to finish.
    worker.Stop();
    std::lock_guard<std::mutex> lock(mutex);
    handler = nullptr;
    status = ConsentStatus::NotRequired;
    adsAllowed = true;
    privacyOptions = false;
    formShowing = false;
    formWaits = false;
    presetAccept = true;
    calls.Clear();
}

const char* ConsentService::StatusName(ConsentStatus _status)
{
    switch (_status)
    {
    case ConsentStatus::Unknown:
        return "unknown";
    case ConsentStatus::Required:
        return "required";
    case ConsentStatus::NotRequired:
        return "notrequired";
    case ConsentStatus::Obtained:
        return "obtained";
    }
    return "unknown";
}

std::optional<ConsentStatus> ConsentService::ParseStatus(std::string_view _text)
{
    // The match is exact and case-sensitive: "required" parses, "Required" gives nullopt.
    for (ConsentStatus status : {ConsentStatus::Unknown, ConsentStatus::Required, ConsentStatus::NotRequired,
                                 ConsentStatus::Obtained})
        if (_text == StatusName(status))
            return status;
    return std::nullopt;
}

void ConsentService::Report(ConsentReport _report)
{
    // Calling a copy outside the lock lets the handler use Status or SetReportHandler without
    // deadlocking. The report is logged even when no handler is set.
    ReportHandler current;
    {
        std::lock_guard<std::mutex> lock(mutex);
        current = handler;
    }
    calls.Record(_report.kind == ConsentReportKind::FormClosed
                     ? std::string("Report FormClosed")
                     : std::string("Report InfoUpdated required=") + (_report.consentRequired ? "1" : "0"));
    if (current)
        current(_report);
}

} // namespace engine
