#pragma once
#include "engine/core/Behaviour.h"

// The menus' interface sounds. Only the entry points that the roster, the flow and the race display call exist so far.
class MenuAudioController : public engine::Behaviour
{
public:
    static inline MenuAudioController* Instance = nullptr;

    // An upgrade stage was installed on a car.
    void PlayMenuUpgrade() {}
    // Nitro was asked for with none left.
    void PlayMenuError() {}
    // Leaving a screen backwards.
    void PlayMenuBack() {}
    // A perfect shift or launch.
    void PlayPerfectShift() {}
    // Silences every game sound while a full-screen advert plays.
    void TempMuteAudio(bool) {}
};
