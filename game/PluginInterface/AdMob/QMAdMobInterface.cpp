/*
 * Runs rewarded adverts from the game's request to its callback. Show numbers each attempt, then
 * shows a ready advert at once or waits for one in a coroutine. The service's reports arrive on
 * its own thread, where only the shared flags change; the rest is queued to the main thread and
 * goes through HandleReport to the rewarded unit or the listeners. Create must run before a unit
 * can be loaded, and EndAttempt is the one place that answers an accepted attempt and lowers the
 * blocker.
 */
#include "game/PluginInterface/AdMob/QMAdMobInterface.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/AdvertService.h"
#include "game/PluginInterface/AdMob/QMAdMobData.h"
#include "game/PluginInterface/AdMob/QMPaidAdImpressionData.h"
#include "game/PluginInterface/Consent/AgeVerification.h"
#include "game/PluginInterface/Consent/GDPRConsent.h"
#include "game/PluginInterface/RuntimeUtility.h"

namespace
{
const engine::ComponentRegistration<QMAdMobInterface> registration("QMAdMobInterface");

engine::Handle<QMAdMobInterface>& InstanceHandle()
{
    static engine::Handle<QMAdMobInterface> instance;
    return instance;
}

// The comma expression registers the hook while statics are set up. After a reset the handle is
// empty, so the next Get builds a new object.
[[maybe_unused]] const bool registeredReset =
    (engine::Engine::AddResetHook([] { InstanceHandle().Reset(); }), true);

void VerboseLog(const std::string& _message)
{
    if (QMAdMobData::Load().verboseLogging)
        engine::Debug::Log("QMAdMobManager:: " + _message);
}

// Attempt waits run on real time: with the game frozen (photo finish, tutorial) an attempt must still
// end, or the input blocker would stay up for good.
constexpr float UnreachableStep = 0.5f;
// Counted in half-second steps: the eighth offline check brings the sum to 4.0 and ends the
// attempt.
constexpr float UnreachableLimit = 4.0f;
constexpr float LoadWaitLimit = 4.0f;
constexpr float OpenCheckInterval = 0.5f;
// Ten checks half a second apart let the watch run for about five seconds.
constexpr int OpenChecks = 10;

// Empty listeners are skipped, and one added during the walk first hears the next event.
template <class List, class... Args> void RunAll(const List& _listeners, const Args&... _args)
{
    // Copied, so a listener that adds another does not disturb the walk.
    List copy = _listeners;
    for (auto& listener : copy)
        if (listener)
            listener(_args...);
}
} // namespace

// ---- the rewarded unit ----

QMAdMobInterface::QMRewarded::QMRewarded(QMAdMobInterface& _owner) : owner(_owner) {}

// Reads the flag set on the service's thread, so it can be ahead of the Opened or Closed report
// still waiting in the main-thread queue.
bool QMAdMobInterface::QMRewarded::advertOpen() const
{
    return owner.flags->advertOpen.load();
}

void QMAdMobInterface::QMRewarded::Show(const std::string& _placement, std::function<void()> _onComplete,
                                        std::function<void()> _onFail)
{
    if (attemptRunning)
    {
        // The blocker keeps a second advert button from being pressed; code that still asks is refused
        // so the running attempt keeps its own callbacks.
        engine::Debug::LogWarning("QMAdMobManager:: Rewarded: Show(" + _placement +
                                  ") while another advert attempt runs; refused");
        // Queued rather than called, so the caller is never answered from inside its own Show.
        if (_onFail)
            RuntimeUtility::Enqueue(std::move(_onFail));
        return;
    }
    owner.SetBlocker(true);
    rewardedAdCompleteCallback = std::move(_onComplete);
    rewardedAdFailedCallback = std::move(_onFail);
    rewardedPlacement = _placement;
    // Coroutines and queued calls carry this number, which lets one left over from an earlier
    // attempt see that it is out of date and do nothing.
    const std::uint64_t current = ++attempt;
    attemptRunning = true;
    VerboseLog("Rewarded: Show " + _placement);

    // The service is asked directly because onAdvertLoaded follows its reports, which arrive later
    // through the queue.
    if (engine::AdvertService::Instance().IsRewardedReady())
    {
        ShowNow();
        return;
    }
    // Without a running coroutine nothing would time this attempt out, so its failure has to be
    // queued here.
    if (!owner.StartCoroutine(WaitForAdvert(current)))
    {
        // Never during the call: the failure comes a frame later, like any other.
        RuntimeUtility::Enqueue(
            [current]
            {
                // Looked up again when the queue runs, since the object may be gone by then.
                if (QMAdMobInterface* service = QMAdMobInterface::Instance())
                    service->rewarded->EndAttempt(current, false);
            });
    }
}

void QMAdMobInterface::QMRewarded::Create(const std::string& _unitId)
{
    // An empty id leaves unitCreated false, so no load is requested and later attempts simply run
    // out of time.
    if (_unitId.empty())
    {
        engine::Debug::LogError("QMAdMobManager:: Rewarded: no rewarded unit id in the settings; no adverts");
        return;
    }
    unitId = _unitId;
    unitCreated = true;
    RequestLoad();
}

void QMAdMobInterface::QMRewarded::RequestLoad()
{
    onAdvertLoaded = LoadingStage::InProgress;
    engine::AdvertService::Instance().LoadRewarded(unitId);
}

void QMAdMobInterface::QMRewarded::ShowNow()
{
    // Noted before the service is asked, because the reports that follow are matched against this
    // number and not against the newest attempt.
    shownAttempt = attempt;
    // The advert on hand is used up; the service loads the next one and reports it.
    onAdvertLoaded = LoadingStage::NotStarted;
    engine::AdvertService::Instance().ShowRewarded();
}

// Waits in two stages, first for a connection and then for a loaded advert, each with its own
// limit. If the network returns after 3.5 seconds, the load still gets its full 4, so the player
// may wait about 7.5 seconds in all. After each wait the attempt is checked again, as it may have
// ended or been replaced meanwhile.
engine::Coroutine QMAdMobInterface::QMRewarded::WaitForAdvert(std::uint64_t _attempt)
{
    auto live = [this, _attempt] { return attemptRunning && attempt == _attempt; };
    // A load already under way is left to finish; asking again would be a second request for the
    // same advert.
    if (onAdvertLoaded != LoadingStage::InProgress)
    {
        float unreachable = 0.0f;
        while (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        {
            co_await engine::WaitForSecondsRealtime(UnreachableStep);
            if (!live())
                co_return;
            unreachable += UnreachableStep;
            if (unreachable >= UnreachableLimit)
            {
                VerboseLog("Rewarded: no internet");
                EndAttempt(_attempt, false);
                co_return;
            }
        }
        // A unit whose last load failed, or whose advert was shown, asks again; a unit never created
        // (no consent yet) asks for nothing.
        if (unitCreated)
            RequestLoad();
    }

    float waited = 0.0f;
    while (true)
    {
        // The frame is waited for before the stage is looked at, so a load report queued meanwhile
        // can be handled first.
        co_await engine::NextFrame{};
        if (!live())
            co_return;
        if (onAdvertLoaded == LoadingStage::Loaded)
        {
            ShowNow();
            co_return;
        }
        // Adds up frame times: at a steady 0.02 seconds a frame the limit is reached after about
        // 200 frames.
        waited += engine::Time::unscaledDeltaTime();
        if (waited >= LoadWaitLimit)
        {
            VerboseLog("Rewarded: no advert within 4 s");
            EndAttempt(_attempt, false);
            co_return;
        }
    }
}

engine::Coroutine QMAdMobInterface::QMRewarded::WatchOpenAdvert(std::uint64_t _attempt)
{
    for (int check = 1; check <= OpenChecks; ++check)
    {
        co_await engine::WaitForSecondsRealtime(OpenCheckInterval);
        // Watches only the attempt it was started for; a newer attempt gets its own watch when its
        // advert opens.
        if (!attemptRunning || attempt != _attempt || !advertOpen())
            co_return;
    }
    engine::Debug::LogWarning("QMAdMobManager:: Rewarded: the advert stayed open with no answer; failed");
    EndAttempt(_attempt, false);
}

void QMAdMobInterface::QMRewarded::EndAttempt(std::uint64_t _attempt, bool _completed)
{
    if (!attemptRunning || attempt != _attempt)
        return;
    // Cleared before the callback runs, so a Show made inside it is accepted instead of refused.
    // The callback is run from a copy because that Show replaces the stored ones. If attempt 3
    // ends and its callback starts attempt 4, the flag is true again below and the blocker stays
    // up.
    attemptRunning = false;
    // The stored callbacks stay; a callback that starts a new attempt keeps its blocker up.
    std::function<void()> callback = _completed ? rewardedAdCompleteCallback : rewardedAdFailedCallback;
    if (callback)
        callback();
    if (!attemptRunning)
        owner.SetBlocker(false);
}

void QMAdMobInterface::QMRewarded::OnLoaded()
{
    // Shows nothing itself: a waiting attempt sees the new stage on its next frame, and with none
    // waiting the advert is kept for the next Show.
    onAdvertLoaded = LoadingStage::Loaded;
}

// Does not end a waiting attempt, which goes on until its own time limit and fails there.
void QMAdMobInterface::QMRewarded::OnFailedToLoad(int _code, const std::string& _message)
{
    engine::Debug::LogError("QMAdMobManager:: Rewarded: failed to load (" + std::to_string(_code) +
                            "): " + _message);
    // No load is under way any more, so the next attempt may ask again.
    if (onAdvertLoaded == LoadingStage::InProgress)
        onAdvertLoaded = LoadingStage::NotStarted;
}

void QMAdMobInterface::QMRewarded::OnOpened()
{
    owner.RunOpening();
    // The opening listeners above are told in any case, but only the attempt that asked for this
    // advert is watched.
    if (attemptRunning && attempt == shownAttempt)
        owner.StartCoroutine(WatchOpenAdvert(shownAttempt));
}

void QMAdMobInterface::QMRewarded::OnFailedToShow(const std::string& _message)
{
    engine::Debug::LogError("QMAdMobManager:: Rewarded: failed to show: " + _message);
    // Uses the shown number, so a late failure for attempt 2 cannot end attempt 3.
    EndAttempt(shownAttempt, false);
}

void QMAdMobInterface::QMRewarded::OnRewardEarned()
{
    if (!attemptRunning || attempt != shownAttempt)
    {
        // The attempt already ended (the open watch gave up): no second answer, no reward.
        engine::Debug::LogWarning(
            "QMAdMobManager:: Rewarded: a reward came after its attempt ended; ignored");
        return;
    }
    // The earned listeners hear the placement before the complete callback runs. That order
    // matters, as the callback may start another Show and overwrite rewardedPlacement.
    RunAll(rewardedEarnedListeners, rewardedPlacement);
    EndAttempt(shownAttempt, true);
}

// ---- the service object ----

QMAdMobInterface* QMAdMobInterface::Instance()
{
    return InstanceHandle().Get();
}

// The handle is stored before ConnectService, because the handlers connected there find the object
// through Instance.
QMAdMobInterface& QMAdMobInterface::Get()
{
    if (QMAdMobInterface* existing = Instance())
        return *existing;
    engine::GameObject* host = engine::GameObject::Create("QMAdMobManager");
    engine::DontDestroyOnLoad(host);
    auto* service = host->AddComponent<QMAdMobInterface>();
    InstanceHandle() = engine::Handle<QMAdMobInterface>(service);
    service->ConnectService();
    return *service;
}

// The unit is built before the flags, following the member order in the class. That works because
// its constructor only keeps the owner reference and reads nothing through it.
QMAdMobInterface::QMAdMobInterface()
    : rewarded(std::make_unique<QMRewarded>(*this)), flags(std::make_shared<ServiceFlags>())
{
}

QMAdMobInterface::~QMAdMobInterface() = default;

void QMAdMobInterface::ConnectService()
{
    // A second pass would add another age listener and send the configuration twice for each
    // change.
    if (connected)
        return;
    connected = true;
    std::shared_ptr<ServiceFlags> shared = flags;
    engine::AdvertService::Instance().SetReportHandler(
        [shared](const engine::AdvertReport& _report)
        {
            // The service's thread: only the open flag changes here, everything else waits for the frame.
            if (_report.kind == engine::AdvertReportKind::Opened)
                shared->advertOpen = true;
            else if (_report.kind == engine::AdvertReportKind::FailedToShow ||
                     _report.kind == engine::AdvertReportKind::Closed)
                shared->advertOpen = false;
            RuntimeUtility::Enqueue(
                [shared, _report]
                {
                    QMAdMobInterface* service = Instance();
                    // Comparing the flags tells this object from a later one: a report queued
                    // before a reset is dropped instead of reaching the new object.
                    if (service && service->flags == shared)
                        service->HandleReport(_report);
                });
        });
    AgeVerification::AddListenerSelectedAgeChanged(
        []
        {
            if (QMAdMobInterface* service = Instance())
                service->UpdateConsent();
        });
}

void QMAdMobInterface::Create()
{
    // Repeated calls do nothing, both while creation runs and after it has finished.
    if (creationStatus != QMAdMobCreationStatus::NotCreated)
        return;
    VerboseLog("Create");
    creationStatus = QMAdMobCreationStatus::InProgress;
    StartCoroutine(StagedCreation());
    // The configuration goes out before Initialize, so the first advert is already requested under
    // the current consent and age.
    UpdateConsent();
    std::shared_ptr<ServiceFlags> shared = flags;
    // The callback only sets the flag, as it may come on another thread; StagedCreation notices it
    // on a later frame.
    engine::AdvertService::Instance().Initialize([shared] { shared->initialised = true; });
}

engine::Coroutine QMAdMobInterface::StagedCreation()
{
    // Polled by hand: a wait predicate holding a shared pointer was released twice here (the compiler's
    // coroutine temporaries), so the loop keeps to trivially destroyed awaitables.
    while (!flags->initialised.load())
        co_await engine::NextFrame{};
    VerboseLog("service initialised");
    const QMAdMobData& settings = QMAdMobData::Load();
    // The first load starts here while the status is still InProgress, so an advert can be shown
    // before Created is reached. With all three switches on, the pauses add up to 2.5 seconds.
    if (settings.useRewardedAdverts)
    {
        rewarded->Create(settings.RewardedUnitId());
        co_await engine::WaitForSeconds(1.0f);
    }
    // The game shows no banner or interstitial adverts; their settings only keep their pauses.
    if (settings.useBannerAdverts)
        co_await engine::WaitForSeconds(1.0f);
    if (settings.useInterstitialAdverts)
        co_await engine::WaitForSeconds(0.5f);
    creationStatus = QMAdMobCreationStatus::Created;
}

// Builds the whole configuration afresh from the current values on each call, so nothing from an
// earlier one lingers. Blank test device ids are left out.
void QMAdMobInterface::UpdateConsent()
{
    engine::AdvertRequestConfiguration configuration;
    configuration.underConsentRules = GDPRConsent::IsInEU;
    configuration.age = AgeVerification::SelectedAge();
    for (const std::string& id : QMAdMobData::Load().testDeviceIds)
        if (!id.empty())
            configuration.testDeviceIds.push_back(id);
    engine::AdvertService::Instance().SetRequestConfiguration(std::move(configuration));
}

void QMAdMobInterface::HandleReport(const engine::AdvertReport& _report)
{
    switch (_report.kind)
    {
    case engine::AdvertReportKind::Loaded:
        rewarded->OnLoaded();
        return;
    case engine::AdvertReportKind::FailedToLoad:
        rewarded->OnFailedToLoad(_report.errorCode, _report.message);
        return;
    case engine::AdvertReportKind::Opened:
        rewarded->OnOpened();
        return;
    case engine::AdvertReportKind::FailedToShow:
        rewarded->OnFailedToShow(_report.message);
        return;
    case engine::AdvertReportKind::Closed:
        RunClosing();
        return;
    case engine::AdvertReportKind::RewardEarned:
        rewarded->OnRewardEarned();
        return;
    case engine::AdvertReportKind::PaidImpression:
    {
        QMPaidAdImpressionData data;
        data.precision = _report.precision;
        data.valueMicros = _report.valueMicros;
        // Cast before dividing to keep the fraction: 1,500,000 micros become 1.5, where integer
        // division would give 1.
        data.value = static_cast<double>(_report.valueMicros) / 1000000.0;
        data.currency = _report.currency;
        data.adUnitId = _report.unitId;
        data.adSource = _report.adSource;
        RunPaid(data);
        return;
    }
    }
}

// Listeners get true when an attempt is accepted and false once one ends with no new one started
// by its callback.
void QMAdMobInterface::SetBlocker(bool _block)
{
    RunAll(advertBlockerListeners, _block);
}

void QMAdMobInterface::RunOpening()
{
    RunAll(advertOpeningListeners);
}

void QMAdMobInterface::RunClosing()
{
    RunAll(advertClosingListeners);
}

void QMAdMobInterface::RunPaid(const QMPaidAdImpressionData& _data)
{
    RunAll(paidAdImpressionListeners, _data);
}
