#pragma once
#include "engine/core/Behaviour.h"

namespace engine
{

enum class ReflectionProbeRefreshMode
{
    OnAwake,
    EveryFrame,
    ViaScripting
};

// A reflection capture point. A render asked for by script finishes at the end of the frame's drawing
// (the desktop renderer has no reflections to capture, so a finished render changes nothing on screen).
class ReflectionProbe : public Behaviour
{
public:
    ReflectionProbeRefreshMode refreshMode = ReflectionProbeRefreshMode::ViaScripting;

    // Starts a render and returns its id (ids rise from 1).
    int RenderProbe();
    bool IsFinishedRendering(int _renderId) const;
    int renderCount() const { return renders; }

    void Reflect(Fields& _fields) override;
    ~ReflectionProbe() override;

    // The frame's drawing is done: every render started before it has finished.
    static void FinishPendingRenders();
    static void Reset();

protected:
    void OnEnable() override;

private:
    int renders = 0;
    int lastStarted = 0;
    int lastFinished = 0;
};

} // namespace engine
