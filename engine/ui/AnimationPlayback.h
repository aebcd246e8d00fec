#pragma once
#include <memory>

namespace engine
{

struct AnimationClip;
class GameObject;

// Plays one clip onto an object: the time, the pose and the events. The frame a clip starts it is
// posed at its start time and fires the events at that time; each later frame it advances by that
// frame's time and fires, in time order, the events passed in between, the end included. A clip that
// does not loop stops at its end, posed there; a looping clip fires its events again every cycle.
// Times are compared with a small slack, so an event at 1 s fires on frame 30 at 30 frames per
// second and on frame 60 at 60, never twice and never a frame late.
class AnimationPlayback
{
public:
    static constexpr double Slack = 1e-5;

    // The clip is copied, so its owner may change its clip list while it plays.
    void Start(const AnimationClip& _clip, double _startTime);
    void Stop();
    // Poses _root and fires events on it; nothing when not playing. An event that starts or stops
    // the playback ends the step.
    void Step(double _delta, GameObject* _root);

    bool playing() const { return isPlaying; }
    // The clip last started; null before the first start.
    const AnimationClip* clip() const { return current.get(); }
    // In the clip, 0..length.
    double time() const;
    double length() const;
    // Time over length: 0..1 for a clip that does not loop, growing by one per cycle otherwise.
    double normalizedTime() const;

private:
    std::shared_ptr<const AnimationClip> current;
    double elapsed = 0.0;
    bool isPlaying = false;
    bool firstStep = false;
    unsigned generation = 0;
};

} // namespace engine
