#pragma once

#include "engine/core/Behaviour.h"
#include "game/Scripts/Gameplay/TutorialStep.h"

// The tutorial's component in the menu scene. Here: the step every subsystem reads. The step actions,
// progress reports and resume are filled in with the tutorial itself.
class TutorialManager : public engine::Behaviour
{
public:
    // Set by TutorialStepInitialise, cleared when the component goes.
    static TutorialManager* Instance;
    // The current step. It lives in memory; the saved copy is written only at the tutorial's checkpoints.
    static TutorialStep CurrentTutorialStep;

    // Sets Instance and the current step from the saved step, and returns the step.
    TutorialStep TutorialStepInitialise();
    // Start-up after the managers: the tutorial race on a first start, else the step's checkpoint.
    // Filled in with the tutorial itself.
    void TutorialInitialise();

protected:
    void OnDestroy() override;
};
