/*
 * Moves one clip's time forward, poses the object from the tracks and then fires the events passed
 * on the way. Start makes the clip current, and repeated Step calls carry it on until a clip that
 * does not loop reaches its end or Stop is called. Start and Stop both change a generation number,
 * by which a running Step notices that an event has replaced or halted the playback.
 */
#include "engine/ui/AnimationPlayback.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/AnimationEvents.h"

namespace engine
{

void AnimationPlayback::Start(const AnimationClip& _clip, double _startTime)
{
    current = std::make_shared<const AnimationClip>(_clip);
    double len = current->Duration();
    elapsed = std::clamp(_startTime, 0.0, len > 0.0 ? len : 0.0);
    isPlaying = true;
    firstStep = true;
    ++generation;
}

void AnimationPlayback::Stop()
{
    isPlaying = false;
    ++generation;
}

double AnimationPlayback::length() const
{
    return current ? current->Duration() : 0.0;
}

double AnimationPlayback::time() const
{
    double len = length();
    if (!current || len <= 0.0)
        return 0.0;
    if (!current->loop)
        return std::min(elapsed, len);
    // With length 2, an elapsed time of 4 leaves a remainder of 0 and reads as 2; an elapsed time
    // of 0 still reads as 0.
    double t = std::fmod(elapsed, len);
    // A cycle that has just ended reads as its end, not as the start of the next.
    return (t < Slack && elapsed > Slack) ? len : t;
}

double AnimationPlayback::normalizedTime() const
{
    double len = length();
    if (!current)
        return 0.0;
    if (len <= 0.0)
        return 1.0;
    return current->loop ? elapsed / len : std::min(elapsed, len) / len;
}

void AnimationPlayback::Step(double _delta, GameObject* _root)
{
    if (!isPlaying || !current || !_root)
        return;
    std::shared_ptr<const AnimationClip> clip = current; // kept alive through the events
    const unsigned started = generation;
    const double len = clip->Duration();
    double from = elapsed;
    double to = elapsed;
    bool includeFrom = firstStep;
    // The first step does not advance, so the start pose is shown and events at the start time are
    // not skipped.
    if (firstStep)
        firstStep = false;
    else
        to = elapsed + std::max(0.0, _delta);
    bool ends = false;
    if (!clip->loop && to >= len - Slack)
    {
        to = len;
        ends = true;
    }
    elapsed = to;

    // time() reads elapsed, so elapsed is stored first. The pose is written before the events, so
    // their receivers see the object as it stands at this time.
    const double poseTime = time();
    for (const AnimationTrack& track : clip->tracks)
    {
        GameObject* target = _root;
        if (!track.path.empty())
        {
            Transform* found = _root->transform()->Find(track.path);
            target = found ? found->gameObject() : nullptr;
        }
        if (target)
            track.Apply(target, track.Sample(static_cast<float>(poseTime)));
    }

    // Every occurrence of every event in the window, in time order.
    std::vector<std::pair<double, std::size_t>> due;
    for (std::size_t i = 0; i < clip->events.size(); ++i)
    {
        double e = clip->events[i].time;
        if (!clip->loop || len <= 0.0)
        {
            // An event exactly at the window's start was fired by the previous step, so it counts
            // only on the first step.
            if ((e > from + Slack || (includeFrom && e >= from - Slack)) && e <= to + Slack)
                due.emplace_back(e, i);
            continue;
        }
        // Start at the last cycle whose occurrence is not after the window's start. With length 2,
        // an event at 0.5 and a window from 3.9 to 4.6, k is 1: 2.5 is passed over and 4.5 fires.
        double k = std::max(0.0, std::floor((from - e) / len));
        for (double at = e + k * len; at <= to + Slack; at += len)
            if (at > from + Slack || (includeFrom && at >= from - Slack))
                due.emplace_back(at, i);
    }
    // A stable sort keeps events at equal times in the clip's own order.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& _a, const auto& _b) { return _a.first < _b.first; });
    for (const auto& [at, index] : due)
    {
        if (generation != started || _root->IsDestroyed())
            return;
        const AnimationEventKey& e = clip->events[index];
        AnimationEvents::Dispatch(_root, e.function, e.intParameter);
    }
    // An event at the end may have started a clip again, which must stay playing.
    if (ends && generation == started)
        isPlaying = false;
}

} // namespace engine
