#include "game/Scripts/Gameplay/TutorialManager.h"

#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Data/SaveData.h"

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
} // namespace

TutorialManager* TutorialManager::Instance = nullptr;
TutorialStep TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart;

TutorialStep TutorialManager::TutorialStepInitialise()
{
    Instance = this;
    CurrentTutorialStep = SaveData::CurrentTutorialStep();
    return CurrentTutorialStep;
}

void TutorialManager::TutorialInitialise() {}

void TutorialManager::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}
