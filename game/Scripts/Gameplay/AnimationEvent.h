#pragma once
#include "engine/core/Behaviour.h"

namespace engine
{
class AudioSource;
class GameObject;
} // namespace engine

// Receives the keyframe events of the track scene's clips (grid, count-down, finish line) and passes
// them to the race, or plays and toggles what it was given in the scene.
class AnimationEvent : public engine::Behaviour
{
public:
    engine::AudioSource* sourceToTrigger = nullptr;
    engine::GameObject* gameObjectToModify = nullptr;

    void StartGridAnimFinished();
    void SetPlayerWheelsTurning(int _turning);
    void SetOpponentWheelsTurning(int _turning);
    void StartGridCountdownIndex(int _index);
    void StartGridCountdownFinished();
    void FinishedPhotoFinish();
    void TriggerAttachedAudioSource();
    void EnableGameObject();
    void DisableGameObject();

    void Reflect(engine::Fields& _fields) override;
};
