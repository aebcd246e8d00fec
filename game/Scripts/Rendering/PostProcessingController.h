#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

// The race scene's post-processing hooks. Motion blur and chromatic aberration are off in this game,
// so the hooks change nothing on screen; the drive model and the race loop still call them.
class PostProcessingController : public engine::Behaviour
{
public:
    static PostProcessingController* Instance;

    ~PostProcessingController() override;

    void SetMotionBlurIntensity(float _intensity);
    void ToggleMotionBlur(bool _on);
    // Restarts the (empty) aberration routine.
    void SetChromaticAberrationEnabled();

    engine::CoroutineHandle chromaticRoutine;

protected:
    void Awake() override;

private:
    engine::Coroutine ChromaticAberration();
};
