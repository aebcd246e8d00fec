/*
 * Tracks enabled virtual cameras in a static list of non-owning pointers and picks the one to
 * follow by priority, then by activation number. Enabling adds a camera and disabling or
 * destroying removes it, while CurrentPose works out its placement on demand.
 */
#include "engine/world/VirtualCamera.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{
namespace
{
ComponentRegistration<VirtualCamera> registration("VirtualCamera");

std::vector<VirtualCamera*>& LiveList()
{
    static std::vector<VirtualCamera*> live;
    return live;
}

// The first number handed out is 1, so an activation of 0 means the camera was never enabled or
// moved to the top.
std::uint64_t NextActivation()
{
    static std::uint64_t next = 0;
    return ++next;
}
} // namespace

void VirtualCamera::Reflect(Fields& _fields)
{
    _fields.Field("priority", priority);
    _fields.Field("follow", follow);
    _fields.Field("lookAt", lookAt);
    _fields.Field("followOffset", followOffset);
    _fields.Field("fieldOfView", fieldOfView);
    _fields.Field("noiseAmplitudeGain", noiseAmplitudeGain);
    _fields.Field("noiseFrequencyGain", noiseFrequencyGain);
}

VirtualCamera::~VirtualCamera()
{
    // The list does not own its cameras, so a destroyed one must leave it or Best would read freed
    // memory.
    std::erase(LiveList(), this);
}

void VirtualCamera::OnEnable()
{
    activation = NextActivation();
    // A camera already listed gets a newer activation but keeps its place.
    if (std::find(LiveList().begin(), LiveList().end(), this) == LiveList().end())
        LiveList().push_back(this);
}

void VirtualCamera::OnDisable()
{
    std::erase(LiveList(), this);
}

void VirtualCamera::MoveToTopOfPrioritySubqueue()
{
    activation = NextActivation();
}

const std::vector<VirtualCamera*>& VirtualCamera::Live()
{
    return LiveList();
}

VirtualCamera* VirtualCamera::Best()
{
    VirtualCamera* best = nullptr;
    // With priority and activation of 10/3, 20/1 and 20/2, the third wins: 20 beats 10, then 2
    // beats 1.
    for (VirtualCamera* v : LiveList())
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activation > best->activation))
            best = v;
    return best;
}

VirtualCamera::Pose VirtualCamera::CurrentPose() const
{
    Pose pose{transform()->position(), transform()->rotation(), fieldOfView};
    if (follow)
        pose.position = follow->position() + followOffset;
    if (lookAt)
    {
        // Measured from the position after the follow offset, so the camera aims from where it
        // will stand.
        Vector3 dir = lookAt->position() - pose.position;
        // Within about 0.0001 units of the target there is no usable direction, so the transform's
        // own rotation stays.
        if (dir.sqrMagnitude() > 1e-8f)
            pose.rotation = Quaternion::LookRotation(dir);
    }
    return pose;
}

} // namespace engine
