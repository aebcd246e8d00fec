#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "game/Scripts/Gameplay/TutorialStep.h"

class Car;
class MenuOnboarding;
class RegulationRaceEvent;

// The onboarding: holds the step every subsystem reads, advances it when a screen or the race reports
// that the player did what was asked, runs each step's overlay actions one frame later, logs the steps,
// saves the checkpoints and, at start-up, rewinds an unfinished tutorial to its last checkpoint.
class TutorialManager : public engine::Behaviour
{
public:
    // Set by TutorialStepInitialise, cleared when the component goes.
    static TutorialManager* Instance;
    // The current step. It lives in memory; the saved copy is written only at the tutorial's checkpoints.
    static TutorialStep CurrentTutorialStep;

    // The overlay the step actions drive: bubbles, hand, spotlight.
    MenuOnboarding* onboardingPopups = nullptr;
    // The first race's event; its first difficulty sets the race up.
    RegulationRaceEvent* tutorialRace = nullptr;
    // The cars lent for the first race, chosen by the remote "StartingCar".
    std::vector<Car*> tutorialRacePlayerCars;
    // The running car reveal (step 8).
    engine::CoroutineHandle carPurchaseAnim;

    // Sets Instance and the current step from the saved step, and returns the step.
    TutorialStep TutorialStepInitialise();
    // Start-up after the managers: the tutorial race on a first start, else the step's checkpoint with
    // the menus opened. Changes only the step in memory.
    void TutorialInitialise();

    // When the step is _stepToCheck: the next step, its actions one frame later, and true. Otherwise
    // nothing and false, so callers may report on every show or tap.
    bool CheckAndProgress(TutorialStep _stepToCheck);
    // The next step and its actions.
    void ProgressTutorial();
    // The next step without its actions.
    void SkipStep();
    // The current step's actions again.
    void UpdateTutorial();
    // Back to the first step, in memory and in the record.
    void ResetTutorial();
    // A touch during the car reveal: stops it and runs its end at once.
    void CarPurchaseAnimCancelled();
    // Forgets that the car reveal's end has run (a new run; tests).
    static void ResetRunState();

    void Reflect(engine::Fields& _fields) override;

protected:
    void OnDestroy() override;

private:
    // Waits one frame, then acts on the step current then.
    engine::Coroutine IUpdateTutorial();
    void RunStepActions(TutorialStep _step);
    engine::Coroutine CarPurchaseAnim();
    engine::Coroutine TutorialCarPurchaseFinish();
    engine::Coroutine OpenMenus();
    void StartTutorialRace();
    void SaveStep(TutorialStep _step);

    // The end of the car reveal has started in this run.
    static bool carRevealFinishStarted;
};
