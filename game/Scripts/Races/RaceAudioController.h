/*
 * Holds the clips of a race's car sounds in one component that other code reaches through a static
 * pointer, with the clips filled in by reflection.
 */
#pragma once
#include "engine/core/Behaviour.h"

namespace engine
{
class AudioClip;
}

// The race scene's car sounds, handed to each car's sound sources.
class RaceAudioController : public engine::Behaviour
{
public:
    // Null before Awake and after destruction, so check it before use; the last controller to
    // awake wins.
    static inline RaceAudioController* Instance = nullptr;

    engine::AudioClip* switchGearAudioClip = nullptr;
    engine::AudioClip* nitroAudioClip = nullptr;
    engine::AudioClip* wheelSpinAudioClip = nullptr;
    engine::AudioClip* dumpValveAudioClip = nullptr;
    engine::AudioClip* speedUpAudioClip = nullptr;
    engine::AudioClip* engineHumClip = nullptr;
    engine::AudioClip* engineRevClip = nullptr;
    engine::AudioClip* engineStartClip = nullptr;

    void Reflect(engine::Fields& _fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
