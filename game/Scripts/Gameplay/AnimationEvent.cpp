/*
 * Receives named animation events and passes them on to the race or to objects set on the
 * component. The handlers are registered by name during static initialisation. Those for the start
 * grid, wheels, countdown and photo finish forward to RaceGameplayManager::Instance and do nothing
 * to the race when there is none. The others act on the two reflected references and skip them
 * when null.
 */
#include "game/Scripts/Gameplay/AnimationEvent.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/AnimationEvents.h"
#include "game/Scripts/Gameplay/RaceGameplayManager.h"

namespace
{
engine::ComponentRegistration<AnimationEvent> registration("AnimationEvent");

using engine::AnimationEvents;
// The comma chain lets one constant's initialiser run all the registrations, and the closing true
// gives it its value. Events are matched by these strings, so renaming a method does not rename
// its event, and a new handler needs its own entry here.
const bool events =
    (AnimationEvents::Register<AnimationEvent>("StartGridAnimFinished",
                                               &AnimationEvent::StartGridAnimFinished),
     AnimationEvents::Register<AnimationEvent>("SetPlayerWheelsTurning",
                                               &AnimationEvent::SetPlayerWheelsTurning),
     AnimationEvents::Register<AnimationEvent>("SetOpponentWheelsTurning",
                                               &AnimationEvent::SetOpponentWheelsTurning),
     AnimationEvents::Register<AnimationEvent>("StartGridCountdownIndex",
                                               &AnimationEvent::StartGridCountdownIndex),
     AnimationEvents::Register<AnimationEvent>("StartGridCountdownFinished",
                                               &AnimationEvent::StartGridCountdownFinished),
     AnimationEvents::Register<AnimationEvent>("FinishedPhotoFinish", &AnimationEvent::FinishedPhotoFinish),
     AnimationEvents::Register<AnimationEvent>("TriggerAttachedAudioSource",
                                               &AnimationEvent::TriggerAttachedAudioSource),
     AnimationEvents::Register<AnimationEvent>("EnableGameObject", &AnimationEvent::EnableGameObject),
     AnimationEvents::Register<AnimationEvent>("DisableGameObject", &AnimationEvent::DisableGameObject),
     true);
} // namespace

// Exposes both references under fixed names. Either may stay unset, since the handlers that use
// them check for null first.
void AnimationEvent::Reflect(engine::Fields& _fields)
{
    _fields.Field("sourceToTrigger", sourceToTrigger);
    _fields.Field("gameObjectToModify", gameObjectToModify);
}

// The only handler that logs when there is no race manager; the others return silently.
void AnimationEvent::StartGridAnimFinished()
{
    if (RaceGameplayManager::Instance == nullptr)
    {
        engine::Debug::Log("RaceGameplayManager.Instance == null!!!");
        return;
    }
    RaceGameplayManager::Instance->CompletedGridCutscene();
}

// The event carries an integer as its flag: 1 starts the wheels, and any other value stops them.
// The first argument, true here, picks the player's car.
void AnimationEvent::SetPlayerWheelsTurning(int _turning)
{
    if (RaceGameplayManager::Instance != nullptr)
        RaceGameplayManager::Instance->SetCarWheelsTurning(true, _turning == 1);
}

// Same flag rule as for the player, with false picking the opponent's car.
void AnimationEvent::SetOpponentWheelsTurning(int _turning)
{
    if (RaceGameplayManager::Instance != nullptr)
        RaceGameplayManager::Instance->SetCarWheelsTurning(false, _turning == 1);
}

// The index goes on unchanged, with no range check on this side.
void AnimationEvent::StartGridCountdownIndex(int _index)
{
    if (RaceGameplayManager::Instance != nullptr)
        RaceGameplayManager::Instance->CountdownIndex(_index);
}

void AnimationEvent::StartGridCountdownFinished()
{
    if (RaceGameplayManager::Instance != nullptr)
        RaceGameplayManager::Instance->CountdownComplete();
}

void AnimationEvent::FinishedPhotoFinish()
{
    if (RaceGameplayManager::Instance != nullptr)
        RaceGameplayManager::Instance->FinishedPhotoFinish();
}

// Plays the clip assigned to the source itself, so both the source and its clip must be set for
// anything to be heard.
void AnimationEvent::TriggerAttachedAudioSource()
{
    if (sourceToTrigger != nullptr && sourceToTrigger->clip != nullptr)
        sourceToTrigger->PlayOneShot(sourceToTrigger->clip);
}

void AnimationEvent::EnableGameObject()
{
    if (gameObjectToModify != nullptr)
        gameObjectToModify->SetActive(true);
}

// Works on the same reference as EnableGameObject, so one component can switch a single object on
// and off; a second object needs another component.
void AnimationEvent::DisableGameObject()
{
    if (gameObjectToModify != nullptr)
        gameObjectToModify->SetActive(false);
}
