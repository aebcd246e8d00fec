/*
 * Simulates a rewarded advert unit with two small state machines, one for loading and one for
 * showing, guarded by one mutex and moved on by jobs posted to a worker. A request such as
 * LoadRewarded logs itself, changes state under the lock and posts a job; the job takes the lock
 * again, updates the state, releases it and only then reports. ShowRewarded needs a finished load,
 * and the end or failure of a show starts the next load by itself. A serial number ties each
 * show's jobs to that show.
 */
#include "engine/services/AdvertService.h"

#include "engine/core/Debug.h"

namespace engine
{

AdvertService& AdvertService::Instance()
{
    static AdvertService instance;
    return instance;
}

AdvertService::~AdvertService()
{
    // Jobs capture this, so the worker stops before any member goes away.
    worker.Stop();
}

void AdvertService::Initialize(std::function<void()> _onInitialized)
{
    calls.Record("Initialize");
    worker.Post(
        [this, _onInitialized]
        {
            {
                // The lock ends with this block, before the callback: the mutex is not recursive,
                // so a callback asking IsInitialized under it would deadlock.
                std::lock_guard<std::mutex> lock(mutex);
                initialized = true;
            }
            calls.Record("Report Initialized");
            if (_onInitialized)
                _onInitialized();
        });
}

void AdvertService::SetRequestConfiguration(AdvertRequestConfiguration _configuration)
{
    // The text is built first, because the configuration is moved into the list below.
    calls.Record(
        "SetRequestConfiguration consentRules=" + std::string(_configuration.underConsentRules ? "1" : "0") +
        " age=" + std::to_string(_configuration.age) +
        " testDevices=" + std::to_string(_configuration.testDeviceIds.size()));
    std::lock_guard<std::mutex> lock(mutex);
    configurations.push_back(std::move(_configuration));
}

void AdvertService::SetReportHandler(ReportHandler _handler)
{
    std::lock_guard<std::mutex> lock(mutex);
    handler = std::move(_handler);
}

void AdvertService::LoadRewarded(const std::string& _unitId)
{
    calls.Record("LoadRewarded " + _unitId);
    std::lock_guard<std::mutex> lock(mutex);
    unitId = _unitId;
    // While a load is under way nothing new starts: that load's own report answers this call too.
    if (loadState == LoadState::Empty)
        StartLoadLocked();
    else if (loadState == LoadState::Loaded)
    {
        // Already holding an advert: say so again rather than leave the caller waiting.
        AdvertReport report{AdvertReportKind::Loaded, unitId, 0, "", 0, 0, "", ""};
        // Posted rather than called here, since Report takes the mutex this method still holds.
        worker.Post([this, report] { Report(report); });
    }
}

bool AdvertService::IsRewardedReady() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return loadState == LoadState::Loaded;
}

void AdvertService::ShowRewarded()
{
    calls.Record("ShowRewarded");
    std::lock_guard<std::mutex> lock(mutex);
    std::string refusal;
    // A show empties loadState, so this test must come first, or a second call during a show would
    // be told the advert is not ready.
    if (showState != ShowState::Idle)
        refusal = "An advert is already showing";
    else if (loadState != LoadState::Loaded)
        refusal = "The advert is not ready";
    if (!refusal.empty())
    {
        AdvertReport report{AdvertReportKind::FailedToShow, unitId, 0, refusal, 0, 0, "", ""};
        worker.Post([this, report] { Report(report); });
        return;
    }

    // The advert is used up at once, so IsRewardedReady turns false before the job below has run.
    loadState = LoadState::Empty;
    showState = ShowState::Opening;
    // Copied, so SetShowOutcome during this show affects only the next one.
    shownOutcome = outcome;
    std::uint64_t show = ++showSerial;
    worker.Post(
        [this, show]
        {
            AdvertReport opened{AdvertReportKind::Opened, "", 0, "", 0, 0, "", ""};
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (show != showSerial)
                    return;
                opened.unitId = unitId;
                if (shownOutcome == AdvertShowOutcome::FailToShow)
                {
                    // A failed show never becomes Open and gets no end job, so the next load
                    // starts here instead of in EndShow.
                    showState = ShowState::Idle;
                    StartLoadLocked();
                    opened.kind = AdvertReportKind::FailedToShow;
                    opened.message = "The advert could not be shown";
                }
                else
                    showState = ShowState::Open;
            }
            Report(opened);
            if (opened.kind == AdvertReportKind::FailedToShow)
                return;
            // The value is in millionths: 10000 stands for 0.01 of the currency, with precision 1,
            // estimated.
            Report(AdvertReport{AdvertReportKind::PaidImpression, opened.unitId, 0, "", 1, PaidValueMicros,
                                std::string(PaidCurrency), std::string(PaidSource)});
            std::lock_guard<std::mutex> lock(mutex);
            // Read only after both reports, so a duration the handler sets on Opened still counts
            // for this show.
            if (showDuration.count() >= 0)
                ScheduleEndLocked(showDuration);
        });
}

bool AdvertService::IsInitialized() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return initialized;
}

bool AdvertService::IsShowing() const
{
    std::lock_guard<std::mutex> lock(mutex);
    // Opening does not count yet, though ShowRewarded already refuses another show then.
    return showState == ShowState::Open;
}

void AdvertService::SetFill(bool _fill)
{
    calls.Record(std::string("Control fill ") + (_fill ? "true" : "false"));
    std::lock_guard<std::mutex> lock(mutex);
    fill = _fill;
}

void AdvertService::SetOffline(bool _offline)
{
    calls.Record(std::string("Control offline ") + (_offline ? "true" : "false"));
    std::lock_guard<std::mutex> lock(mutex);
    offline = _offline;
}

void AdvertService::SetLoadLatency(std::chrono::milliseconds _latency)
{
    calls.Record("Control latency " + std::to_string(_latency.count()));
    std::lock_guard<std::mutex> lock(mutex);
    // A latency of -5 is logged as given but stored as 0.
    loadLatency = _latency.count() < 0 ? std::chrono::milliseconds(0) : _latency;
}

void AdvertService::SetShowOutcome(AdvertShowOutcome _outcome)
{
    // Indexed by the enumerator's value, so the order must match AdvertShowOutcome.
    const char* names[] = {"reward", "failshow", "noreward"};
    calls.Record(std::string("Control show ") + names[static_cast<int>(_outcome)]);
    std::lock_guard<std::mutex> lock(mutex);
    outcome = _outcome;
}

void AdvertService::SetShowDuration(std::chrono::milliseconds _duration)
{
    calls.Record("Control duration " + std::to_string(_duration.count()));
    std::lock_guard<std::mutex> lock(mutex);
    showDuration = _duration;
}

void AdvertService::CloseShownAdvert()
{
    calls.Record("CloseShownAdvert");
    std::lock_guard<std::mutex> lock(mutex);
    if (showState != ShowState::Open)
    {
        Debug::LogWarning("AdvertService: no advert on screen to close");
        return;
    }
    // The end runs as a job with no delay, so its reports come from the worker's thread, not the
    // caller's.
    ScheduleEndLocked(std::chrono::milliseconds(0));
}

std::vector<AdvertRequestConfiguration> AdvertService::RequestConfigurations() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return configurations;
}

void AdvertService::Reset()
{
    // Stopped before the mutex is taken, since a running job may need that mutex to finish.
    worker.Stop();
    std::lock_guard<std::mutex> lock(mutex);
    handler = nullptr;
    initialized = false;
    unitId.clear();
    loadState = LoadState::Empty;
    // showSerial is left counting, so a job of an earlier show could not match a later one.
    showState = ShowState::Idle;
    shownOutcome = AdvertShowOutcome::Reward;
    fill = true;
    offline = false;
    loadLatency = std::chrono::milliseconds(0);
    outcome = AdvertShowOutcome::Reward;
    showDuration = std::chrono::milliseconds(0);
    configurations.clear();
    calls.Clear();
}

const char* AdvertService::KindName(AdvertReportKind _kind)
{
    switch (_kind)
    {
    case AdvertReportKind::Loaded:
        return "Loaded";
    case AdvertReportKind::FailedToLoad:
        return "FailedToLoad";
    case AdvertReportKind::Opened:
        return "Opened";
    case AdvertReportKind::FailedToShow:
        return "FailedToShow";
    case AdvertReportKind::Closed:
        return "Closed";
    case AdvertReportKind::RewardEarned:
        return "RewardEarned";
    case AdvertReportKind::PaidImpression:
        return "PaidImpression";
    }
    return "?";
}

void AdvertService::StartLoadLocked()
{
    loadState = LoadState::Loading;
    AdvertReport report{AdvertReportKind::Loaded, unitId, 0, "", 0, 0, "", ""};
    // The result is settled when the load starts, not when the latency has passed, so a later
    // SetOffline or SetFill affects the next load. Offline wins over no fill.
    if (offline)
        report = AdvertReport{AdvertReportKind::FailedToLoad, unitId, 2, "Network error", 0, 0, "", ""};
    else if (!fill)
        report = AdvertReport{AdvertReportKind::FailedToLoad, unitId, 3, "No fill", 0, 0, "", ""};
    worker.Post(
        [this, report]
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                // A failed load goes back to Empty and is not retried; the next LoadRewarded can
                // then start another.
                loadState = report.kind == AdvertReportKind::Loaded ? LoadState::Loaded : LoadState::Empty;
            }
            Report(report);
        },
        loadLatency);
}

void AdvertService::ScheduleEndLocked(std::chrono::milliseconds _after)
{
    std::uint64_t show = showSerial;
    worker.Post([this, show] { EndShow(show); }, _after);
}

void AdvertService::EndShow(std::uint64_t _show)
{
    bool rewarded = false;
    std::string unit;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // One show can have two end jobs, from its duration and from CloseShownAdvert. The first
        // sets Idle, and the second returns here.
        if (_show != showSerial || showState != ShowState::Open)
            return;
        showState = ShowState::Idle;
        rewarded = shownOutcome == AdvertShowOutcome::Reward;
        unit = unitId;
        // This only queues the load, whose result is reported by a later job, after the reports
        // below.
        StartLoadLocked();
    }
    if (rewarded)
        Report(AdvertReport{AdvertReportKind::RewardEarned, unit, 0, "", 0, 0, "", ""});
    else
        Report(AdvertReport{AdvertReportKind::FailedToShow, unit, 0,
                            "The advert was closed before the reward", 0, 0, "", ""});
    Report(AdvertReport{AdvertReportKind::Closed, unit, 0, "", 0, 0, "", ""});
}

void AdvertService::Report(AdvertReport _report)
{
    ReportHandler current;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The handler is copied under the lock and called without it, so it may call back into the
        // service, for example ShowRewarded. Without a handler the report is still logged.
        current = handler;
    }
    calls.Record(std::string("Report ") + KindName(_report.kind));
    if (current)
        current(_report);
}

} // namespace engine
