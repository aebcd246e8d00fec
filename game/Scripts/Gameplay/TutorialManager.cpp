#include "game/Scripts/Gameplay/TutorialManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/PluginInterface/QMRemoteConfigData.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Helpers/InternalLogging.h"
#include "game/Scripts/NMenu/MenuScripts/MenuOnboarding.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "game/Scripts/Races/TrackLoader.h"
#include "game/Scripts/Races/TrackType.h"

namespace
{
const engine::ComponentRegistration<TutorialManager> registration("TutorialManager");

[[maybe_unused]] const bool registeredReset = (engine::Engine::AddResetHook(
                                                   []
                                                   {
                                                       TutorialManager::Instance = nullptr;
                                                       TutorialManager::CurrentTutorialStep =
                                                           TutorialStep::FirstStart;
                                                   }),
                                               true);

int StepNumber(TutorialStep _step)
{
    return static_cast<int>(_step);
}

TutorialStep Next(TutorialStep _step)
{
    if (_step == TutorialStep::TutorialComplete)
        return _step;
    return static_cast<TutorialStep>(StepNumber(_step) + 1);
}

void LogOnboarding(const char* _value)
{
    QMFirebaseManager::Analytics().LogEvent("Onboarding", "value", _value);
}
} // namespace

TutorialManager* TutorialManager::Instance = nullptr;
TutorialStep TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart;
bool TutorialManager::carRevealFinishStarted = false;

[[maybe_unused]] static const bool registeredRevealReset =
    (engine::Engine::AddResetHook([] { TutorialManager::ResetRunState(); }), true);

void TutorialManager::ResetRunState()
{
    carRevealFinishStarted = false;
}

TutorialStep TutorialManager::TutorialStepInitialise()
{
    Instance = this;
    CurrentTutorialStep = SaveData::CurrentTutorialStep();
    return CurrentTutorialStep;
}

// ---- Step operations

bool TutorialManager::CheckAndProgress(TutorialStep _stepToCheck)
{
    if (CurrentTutorialStep != _stepToCheck || CurrentTutorialStep == TutorialStep::TutorialComplete)
        return false;
    ProgressTutorial();
    return true;
}

void TutorialManager::ProgressTutorial()
{
    if (CurrentTutorialStep == TutorialStep::TutorialComplete)
        return;
    CurrentTutorialStep = Next(CurrentTutorialStep);
    UpdateTutorial();
}

void TutorialManager::SkipStep()
{
    CurrentTutorialStep = Next(CurrentTutorialStep);
}

void TutorialManager::UpdateTutorial()
{
    StartCoroutine(IUpdateTutorial());
}

void TutorialManager::ResetTutorial()
{
    CurrentTutorialStep = TutorialStep::FirstStart;
    SaveStep(TutorialStep::FirstStart);
}

void TutorialManager::SaveStep(TutorialStep _step)
{
    SaveData::SetCurrentTutorialStep(_step);
}

engine::Coroutine TutorialManager::IUpdateTutorial()
{
    co_await engine::NextFrame{};
    RunStepActions(CurrentTutorialStep);
}

// ---- Step actions

void TutorialManager::RunStepActions(TutorialStep _step)
{
    MenuOnboarding* overlay = onboardingPopups;
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    (void)width;
    (void)height;
    switch (_step)
    {
    case TutorialStep::FirstStart:
        QMFirebaseManager::Analytics().LogEvent("TutorialStarted", "action", "Started");
        LogOnboarding("OnboardingStart");
        InternalLogging::SubmitData("OnboardingStart", "");
        ProgressTutorial();
        break;
    case TutorialStep::TutorialRaceDone:
        SaveData::SetCoins(SaveData::Coins() + 51500);
        SaveStep(TutorialStep::TutorialRaceDone);
        LogOnboarding("IntroRaceComplete");
        break;
    default:
        (void)overlay;
        break;
    }
}

// ---- Car reveal

engine::Coroutine TutorialManager::CarPurchaseAnim()
{
    co_return;
}

engine::Coroutine TutorialManager::TutorialCarPurchaseFinish()
{
    if (carRevealFinishStarted)
        co_return;
    carRevealFinishStarted = true;
    co_await engine::NextFrame{};
    LogOnboarding("CarReveal");
}

void TutorialManager::CarPurchaseAnimCancelled()
{
    if (CurrentTutorialStep != TutorialStep::FirstCarBought)
        return;
    if (carPurchaseAnim.IsRunning())
        StopCoroutine(carPurchaseAnim);
    StartCoroutine(TutorialCarPurchaseFinish());
}

// ---- Start-up

void TutorialManager::TutorialInitialise()
{
    const int step = StepNumber(CurrentTutorialStep);
    if (step < 0 || step > StepNumber(TutorialStep::TutorialComplete))
        return;
    if (step <= 3)
    {
        CurrentTutorialStep = TutorialStep::FirstStart;
        StartTutorialRace();
        return;
    }
    if (step <= 7)
        CurrentTutorialStep = TutorialStep::TutorialRaceDone;
    else if (step <= 11)
        CurrentTutorialStep = TutorialStep::FirstCarBought;
    else if (step <= 15)
        CurrentTutorialStep = TutorialStep::FirstRaceWon;
    else if (step <= 17)
        CurrentTutorialStep = TutorialStep::SecondRaceLost;
    else if (step <= 23)
        CurrentTutorialStep = TutorialStep::UpgradesTextDismissed;
    else if (step <= 28)
        CurrentTutorialStep = TutorialStep::ThirdRaceWon;
    else
        CurrentTutorialStep = TutorialStep::TutorialComplete;
    StartCoroutine(OpenMenus());
    if (CurrentTutorialStep == TutorialStep::FirstCarBought)
        StartCoroutine(TutorialCarPurchaseFinish());
}

engine::Coroutine TutorialManager::OpenMenus()
{
    co_await engine::NextFrame{};
    GameFlowManager::GameOpen(false);
}

void TutorialManager::StartTutorialRace()
{
    CarsManager* cars = CarsManager::Instance;
    if (tutorialRacePlayerCars.empty() || !cars)
    {
        engine::Debug::LogError("TutorialManager: no car to lend for the first race");
        return;
    }
    const int index = QMRemoteConfigData::TutorialCarIndex(static_cast<int>(tutorialRacePlayerCars.size()));
    cars->playerCurrentCar = tutorialRacePlayerCars[static_cast<std::size_t>(index)];
    if (!tutorialRace || tutorialRace->difficulties.empty())
    {
        engine::Debug::LogError("TutorialManager: the first race's event has no race to set up");
        return;
    }
    GameFlowManager::currentRace =
        tutorialRace->difficulties.front().SetUpRace(TrackLoader::GetTrackScene(TrackType::Track1Night), tutorialRace, 0);
    if (!GameFlowManager::currentRace)
        return;
    GameFlowManager::StartTutorialRace();
}

void TutorialManager::Reflect(engine::Fields& _fields)
{
    _fields.Field("onboardingPopups", onboardingPopups);
    _fields.Field("tutorialRace", tutorialRace);
    _fields.Field("tutorialRacePlayerCars", tutorialRacePlayerCars);
}

void TutorialManager::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}
