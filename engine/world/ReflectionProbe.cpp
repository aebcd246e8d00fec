/*
 * Tracks probe renders by id, with one counter shared by all probes. RenderProbe records the
 * latest id as started, and a system registered in the Render phase marks it finished, which is
 * what IsFinishedRendering tests.
 */
#include "engine/world/ReflectionProbe.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

template <> struct engine::EnumNames<engine::ReflectionProbeRefreshMode>
{
    static constexpr std::array<std::pair<engine::ReflectionProbeRefreshMode, std::string_view>, 3> entries{
        {{engine::ReflectionProbeRefreshMode::OnAwake, "OnAwake"},
         {engine::ReflectionProbeRefreshMode::EveryFrame, "EveryFrame"},
         {engine::ReflectionProbeRefreshMode::ViaScripting, "ViaScripting"}}};
};

namespace engine
{
namespace
{
ComponentRegistration<ReflectionProbe> registration("ReflectionProbe");

int& NextId()
{
    static int next = 0;
    return next;
}

std::vector<ReflectionProbe*>& Probes()
{
    static std::vector<ReflectionProbe*> probes;
    return probes;
}

const bool registered = []
{
    Engine::AddSystem(FramePhase::Render, "ReflectionProbes",
                      [] { ReflectionProbe::FinishPendingRenders(); });
    Engine::AddResetHook([] { ReflectionProbe::Reset(); });
    return true;
}();
} // namespace

void ReflectionProbe::Reflect(Fields& _fields)
{
    _fields.Field("refreshMode", refreshMode);
}

ReflectionProbe::~ReflectionProbe()
{
    // FinishPendingRenders walks this list, so a destroyed probe must leave it.
    std::erase(Probes(), this);
}

void ReflectionProbe::OnEnable()
{
    // The count check keeps a probe from rendering again each time it is re-enabled.
    if (refreshMode != ReflectionProbeRefreshMode::ViaScripting && renders == 0)
        RenderProbe();
}

int ReflectionProbe::RenderProbe()
{
    ++renders;
    lastStarted = ++NextId();
    // A probe joins once and stays listed after finishing, so EveryFrame probes go on being
    // counted.
    if (std::find(Probes().begin(), Probes().end(), this) == Probes().end())
        Probes().push_back(this);
    return lastStarted;
}

bool ReflectionProbe::IsFinishedRendering(int _renderId) const
{
    // A newer render supersedes older ones: after starting 3 and then 7, id 3 is finished at once
    // and 7 waits for the frame's end.
    return _renderId > 0 && _renderId <= lastStarted &&
           (_renderId < lastStarted || lastFinished == lastStarted);
}

void ReflectionProbe::FinishPendingRenders()
{
    for (ReflectionProbe* p : Probes())
    {
        p->lastFinished = p->lastStarted;
        // Raises only the count; no new id is issued, so the finished state holds.
        if (p->refreshMode == ReflectionProbeRefreshMode::EveryFrame && p->isActiveAndEnabled())
            ++p->renders;
    }
}

void ReflectionProbe::Reset()
{
    NextId() = 0;
}

} // namespace engine
