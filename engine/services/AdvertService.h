#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/CallLog.h"
#include "engine/services/ServiceWorker.h"

namespace engine
{

enum class AdvertReportKind
{
    Loaded,
    FailedToLoad,
    Opened,
    FailedToShow,
    Closed,
    RewardEarned,
    PaidImpression
};

// One report of the rewarded advert unit. Only the fields of its kind are filled.
struct AdvertReport
{
    AdvertReportKind kind = AdvertReportKind::Loaded;
    std::string unitId;
    int errorCode = 0;   // FailedToLoad
    std::string message; // FailedToLoad, FailedToShow
    int precision = 0;   // PaidImpression: 0 unknown, 1 estimated, 2 publisher provided, 3 precise
    std::int64_t valueMicros = 0;
    std::string currency;
    std::string adSource;
};

struct AdvertRequestConfiguration
{
    bool underConsentRules = false;
    int age = 0;
    std::vector<std::string> testDeviceIds;
};

// How a shown advert ends (a control).
enum class AdvertShowOutcome
{
    Reward,
    FailToShow,
    CloseWithoutReward
};

// The rewarded advertising service: one rewarded unit. Like a real service it reports on its own thread,
// never on the caller's, so the game must hand the reports to the main thread itself. Every shown advert
// ends with either a reward or a failure to show, so an attempt always ends: an advert closed before its
// reward reports a failure to show, then its closing. After a shown advert the unit loads the next one.
// Nothing leaves the machine.
class AdvertService
{
public:
    using ReportHandler = std::function<void(const AdvertReport&)>;

    static AdvertService& Instance();
    AdvertService() = default;
    ~AdvertService();
    AdvertService(const AdvertService&) = delete;
    AdvertService& operator=(const AdvertService&) = delete;

    // _onInitialized runs on the service's thread.
    void Initialize(std::function<void()> _onInitialized);
    void SetRequestConfiguration(AdvertRequestConfiguration _configuration);
    // Every report goes here, on the service's thread, in the order they happen.
    void SetReportHandler(ReportHandler _handler);
    void LoadRewarded(const std::string& _unitId);
    bool IsRewardedReady() const;
    void ShowRewarded();

    bool IsInitialized() const;
    // An advert is on screen: a window may cover itself and offer CloseShownAdvert.
    bool IsShowing() const;

    // Controls. A filled, online unit that rewards, loads at once and shows for no time is the default.
    void SetFill(bool _fill);
    void SetOffline(bool _offline);
    void SetLoadLatency(std::chrono::milliseconds _latency);
    void SetShowOutcome(AdvertShowOutcome _outcome);
    // How long a shown advert stays up before it ends by itself; negative: until CloseShownAdvert.
    void SetShowDuration(std::chrono::milliseconds _duration);
    // The player closes the advert on screen; it ends as the show outcome says.
    void CloseShownAdvert();

    std::vector<AdvertRequestConfiguration> RequestConfigurations() const;
    std::vector<std::string> Calls() const { return calls.Entries(); }
    // Stops the service's thread (dropping reports not yet made) and restores the defaults.
    void Reset();

    static const char* KindName(AdvertReportKind _kind);

    // What the stand-in reports for every impression.
    static constexpr std::int64_t PaidValueMicros = 10000;
    static constexpr std::string_view PaidCurrency = "USD";
    static constexpr std::string_view PaidSource = "LocalAdvertStandIn";

private:
    enum class LoadState
    {
        Empty,
        Loading,
        Loaded
    };
    enum class ShowState
    {
        Idle,
        Opening,
        Open
    };

    // Called with the mutex held.
    void StartLoadLocked();
    void ScheduleEndLocked(std::chrono::milliseconds _after);
    void EndShow(std::uint64_t _show);
    void Report(AdvertReport _report);

    mutable std::mutex mutex;
    ReportHandler handler;
    bool initialized = false;
    std::string unitId;
    LoadState loadState = LoadState::Empty;
    ShowState showState = ShowState::Idle;
    std::uint64_t showSerial = 0;
    AdvertShowOutcome shownOutcome = AdvertShowOutcome::Reward;
    bool fill = true;
    bool offline = false;
    std::chrono::milliseconds loadLatency{0};
    AdvertShowOutcome outcome = AdvertShowOutcome::Reward;
    std::chrono::milliseconds showDuration{0};
    std::vector<AdvertRequestConfiguration> configurations;
    CallLog calls;
    // Last, so it is destroyed (and joined) before the state its jobs use.
    ServiceWorker worker;
};

} // namespace engine
