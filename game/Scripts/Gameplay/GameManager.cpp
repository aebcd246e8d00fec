/*
 * Brings the menu scene up in a fixed order and then drives its managers frame by frame. Awake
 * settles the tutorial step, repairs the saved record, prepares adverts, starts the managers and
 * tests the device quality before it enters either the tutorial or the menus. Start applies what
 * depends on those steps, and Update publishes the frame time before passing the frame on. Focus
 * and pause callbacks save and report, while the advert listeners reach the live object through
 * Instance.
 */
#include "game/Scripts/Gameplay/GameManager.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/PluginInterface/AdMob/QMAdMobManager.h"
#include "game/PluginInterface/AdMob/QMPaidAdImpressionData.h"
#include "game/PluginInterface/Consent/QMConsentManagement.h"
#include "game/PluginInterface/Firebase/QMAnalyticsParameter.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/PluginInterface/Saving/QMSaveUtility.h"
#include "game/PluginInterface/Saving/QMSavingManagement.h"
#include "game/Scripts/Cars/CarPaints.h"
#include "game/Scripts/Cars/CarTyreData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Data/XpData.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/MissionsManager.h"
#include "game/Scripts/Gameplay/PreloaderController.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/UpgradeTimerManager.h"
#include "game/Scripts/Helpers/InternalLogging.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/NotificationsManager.h"
#include "game/Scripts/NMenu/MenuComponents/QMMsgBox.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/Races/TrackLoader.h"
#include "game/Scripts/Rendering/QualityManager.h"
#include "game/Scripts/Rendering/RenderingManager.h"

namespace
{
const engine::ComponentRegistration<GameManager> registration("GameManager");

// The comma expression makes the hook register during static initialisation; the bool exists only
// to carry that call.
[[maybe_unused]] const bool registeredReset =
    (engine::Engine::AddResetHook([] { GameManager::Instance = nullptr; }), true);

QMFirebaseInterface::QMFirebaseAnalytics& Analytics()
{
    return QMFirebaseManager::Analytics();
}

// Each manager's start-up step, logged so the fixed order can be seen in a run's log.
template <class T, class F> void Initialise(T* _manager, const char* _name, F _step)
{
    // A missing manager costs only its own step. The error is logged and the remaining managers
    // still start.
    if (!_manager)
    {
        engine::Debug::LogError(std::string("GameManager: no ") + _name +
                                " in the scene; its start-up is skipped");
        return;
    }
    // Logged before the step runs, so if a start-up breaks off, the last such line names the
    // manager that was being started.
    engine::Debug::Log(std::string("GameManager: ") + _name + " initialised");
    _step(*_manager);
}

const char* DeviceProfileText(GraphicalQuality _quality)
{
    // Unknown shares the lowest profile with Low, so an unrated device is reported as DeviceLow.
    switch (_quality)
    {
    case GraphicalQuality::Medium:
        return "DeviceMid";
    case GraphicalQuality::Flapship:
        return "DeviceHigh";
    case GraphicalQuality::Unknown:
    case GraphicalQuality::Low:
        break;
    }
    return "DeviceLow";
}
} // namespace

// Awake of a newer object may already have replaced Instance; the comparison keeps an older one
// from clearing it on its way out.
GameManager::~GameManager()
{
    if (Instance == this)
        Instance = nullptr;
}

void GameManager::Awake()
{
    // Logged only while no other GameManager is registered, so a second one waking beside the
    // first does not report the load again.
    if (!Instance)
        Analytics().LogEvent("Preloader", "value", "MainSceneLoaded");
    Instance = this;

    // FirstStart is also the value used when there is no tutorial manager to ask.
    TutorialStep step = TutorialStep::FirstStart;
    if (tutorialManager)
        step = tutorialManager->TutorialStepInitialise();
    else
        engine::Debug::LogError("GameManager: no TutorialManager in the scene; starting as a first start");

    // A damaged record must not leave the game without a car or with a balance that overflows.
    SaveData::ValidateRecord();
    XpData::ValidateRecord();

    // Without permission to request adverts nothing is created here. InitialiseAds can be called
    // again later, as it tells a first call from a repeated one.
    if (QMConsentManagement::CanRequestAds())
        InitialiseAds();

    // The menu scene started without the preloader: the open is counted here instead.
    if (!TempData::hasSeenPreloader)
        PreloaderController::CountGameOpen();

    // These steps must stay ahead of the branch on the tutorial step: GameOpen refuses to open the
    // menus without a menu manager and a car roster.
    Initialise(renderManager, "RenderingManager", [](RenderingManager& _m) { _m.OnAwake(); });
    Initialise(menuManager, "MenuManager", [](MenuManager& _m) { _m.OnAwake(); });
    Initialise(messageBox, "QMMsgBox", [](QMMsgBox& _m) { _m.OnAwake(); });
    Initialise(carManager, "CarsManager", [](CarsManager& _m) { _m.OnAwake(); });
    Initialise(trackLoader, "TrackLoader", [](TrackLoader& _m) { _m.OnAwake(); });
    Initialise(missionsManager, "MissionsManager", [](MissionsManager& _m) { _m.OnAwake(); });
    Initialise(upgradeTimerManager, "UpgradeTimerManager", [](UpgradeTimerManager& _m) { _m.OnAwake(); });

    // Has to run before DeviceQuality is reported below and before Start reads the target frame
    // rate.
    QualityManager::Instance()->RunTestAndSetQuality();

    // Three ways on: a first start also reports the device profile and then begins the tutorial, a
    // completed tutorial opens the menus, and any step in between hands control back to the
    // tutorial.
    if (step == TutorialStep::FirstStart)
    {
        InternalLogging::SubmitData("MainSceneLoaded", "");
        Analytics().LogEvent("DeviceProfile", "Text", DeviceProfileText(QualityManager::DeviceQuality()));
        if (tutorialManager)
            tutorialManager->TutorialInitialise();
    }
    else if (step == TutorialStep::TutorialComplete)
    {
        GameFlowManager::GameOpen(true);
    }
    else if (tutorialManager)
    {
        tutorialManager->TutorialInitialise();
    }
}

void GameManager::Start()
{
    // Guarantees that the first base paint is owned. The choice goes by position, so reordering
    // baseCarPaints changes which paint is given away. The flag is written only when it is not set
    // yet.
    if (carManager && carManager->globalCarPaints && !carManager->globalCarPaints->baseCarPaints.empty())
    {
        CarPaints::PaintData& firstPaint = carManager->globalCarPaints->baseCarPaints[0];
        if (!firstPaint.IsUnlocked())
            firstPaint.SetIsUnlocked(true);
    }
    // The base tyre is found by type, not by position, and is skipped when the data has no entry
    // for it.
    if (carManager && carManager->globalCarTyreData)
        if (CarTyreData::TyreData* baseTyre = carManager->globalCarTyreData->GetDataForId(CarTyreType::Base))
            if (!baseTyre->IsBought())
                baseTyre->SetIsBought(true);

    // Belongs here and not earlier because the rate follows from the quality test in Awake.
    engine::Time::SetTargetFrameRate(QualityManager::TargetFrameRate());
    engine::Application::SetSleepTimeout(engine::SleepTimeout::NeverSleep);

    if (messageBox)
        messageBox->OnStart();
    if (renderManager)
        renderManager->OnStart();
}

void GameManager::Update()
{
    // Every part of the game reads the frame time from here.
    TempData::deltaTime = engine::Time::deltaTime();
    if (renderManager)
        renderManager->OnUpdate();
    if (menuManager)
        menuManager->OnUpdate();
    if (messageBox)
        messageBox->OnUpdate();
}

void GameManager::OnApplicationFocus(bool _hasFocus)
{
    if (_hasFocus)
    {
        // hasLostFocus is not cleared in these callbacks, so gaining focus counts as Cold until
        // the first loss and as Warm from then on: gain, loss, gain logs Cold, LoseFocus, Warm.
        Analytics().LogEvent("GainFocus", "type", hasLostFocus ? "Warm" : "Cold");
        return;
    }
    hasLostFocus = true;
    // Saving hangs on losing focus because a mobile system may end a background app without a
    // further call. SaveAll comes before Push so that the push follows the newest save.
    QMSaveUtility::SaveAll();
    QMSavingManagement::Push();
    Analytics().LogEvent("LoseFocus", "type", "LoseFocus");
}

void GameManager::OnApplicationPause(bool _paused)
{
    if (!_paused)
        return;
    // Sent when pausing, not when resuming. A pause 90 seconds into the run and 20 seconds after
    // the level load sends value 90 and count 20, with the active scene's name as text.
    Analytics().LogEvent(
        "TavrelTimer",
        std::vector<QMAnalyticsParameter>{
            QMAnalyticsParameter("value", static_cast<double>(engine::Time::realtimeAsDouble())),
            QMAnalyticsParameter("count", static_cast<double>(engine::Time::timeSinceLevelLoad())),
            QMAnalyticsParameter("text", engine::SceneManager::GetActiveScene().name()),
        });
}

void GameManager::InitialiseAds()
{
    // Makes repeated calls harmless: once the advert layer exists, only the consent is refreshed.
    // Adding the listeners a second time would, for example, count each rewarded advert twice.
    if (QMAdMobManager::CreationStatus() != QMAdMobCreationStatus::NotCreated)
    {
        QMAdMobManager::UpdateConsent();
        return;
    }
    QMAdMobManager::Create();
    QMAdMobManager::AddListenerAdvertBlocker(
        [](bool _block)
        {
            // Looks Instance up on each call instead of capturing this, so a callback arriving
            // after the object is gone does nothing.
            if (Instance && Instance->adBlocker)
                Instance->adBlocker->SetActive(_block);
        });
    // Muting here and unmuting in the closing listener form a pair; changing one without the other
    // would leave the audio in the wrong state.
    QMAdMobManager::AddListenerAdvertOpening(
        []
        {
            if (MenuAudioController::Instance)
                MenuAudioController::Instance->TempMuteAudio(true);
        });
    QMAdMobManager::AddListenerAdvertClosing(
        []
        {
            if (MenuAudioController::Instance)
                MenuAudioController::Instance->TempMuteAudio(false);
        });
    QMAdMobManager::AddListenerRewardedEarnedReward(
        [](const std::string& _placement)
        {
            // The total is stored before the event is built, so the event carries the new count:
            // with 4 watched so far, it stores and reports 5. Granting the reward itself is not
            // done in this listener.
            SaveData::SetRewardedAdsWatched(SaveData::RewardedAdsWatched() + 1);
            Analytics().LogEvent("RewardedVideo",
                                 std::vector<QMAnalyticsParameter>{
                                     QMAnalyticsParameter("value", _placement),
                                     QMAnalyticsParameter("count", SaveData::RewardedAdsWatched()),
                                 });
        });
    QMAdMobManager::AddListenerOnPaidAdImpression(
        [](const QMPaidAdImpressionData& _data)
        {
            Analytics().LogPaidAdImpression(_data.adSource, _data.adUnitId, _data.currency, _data.value,
                                            _data.valueMicros, _data.precision);
        });
}

// The player sees the same message whatever the cause; the event keeps the reward's name so that
// failures can be told apart by placement.
void GameManager::OnAdFailed(const std::string& _rewardName)
{
    QMMsgBox::Show("Video Failed", "An error occurred when showing the advert. Please try again soon.");
    Analytics().LogEvent("NoAdFill", "value", _rewardName);
}

// The strings are the keys the pointers are known by outside the code. A pointer left unfilled
// stays null, which is why the methods above test each manager before using it.
void GameManager::Reflect(engine::Fields& _fields)
{
    _fields.Field("menuManager", menuManager);
    _fields.Field("carManager", carManager);
    _fields.Field("messageBox", messageBox);
    _fields.Field("tutorialManager", tutorialManager);
    _fields.Field("trackLoader", trackLoader);
    _fields.Field("renderManager", renderManager);
    _fields.Field("missionsManager", missionsManager);
    _fields.Field("upgradeTimerManager", upgradeTimerManager);
    _fields.Field("notificationsManager", notificationsManager);
    _fields.Field("adBlocker", adBlocker);
}
