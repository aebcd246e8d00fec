/*
 * Writes a log line at three lifecycle callbacks, each with its own flag to silence it. The flags
 * are read when the event happens, so a change counts from the next event on.
 */
#include "game/Scripts/Utility/WhatAffectedMe.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{
const engine::ComponentRegistration<WhatAffectedMe> registration("WhatAffectedMe");
}

void WhatAffectedMe::Reflect(engine::Fields& _fields)
{
    _fields.Field("dontShowEnable", dontShowEnable);
    _fields.Field("dontShowDisable", dontShowDisable);
    _fields.Field("dontShowDestroy", dontShowDestroy);
}

void WhatAffectedMe::OnEnable()
{
    if (!dontShowEnable)
        LogEvent("OnEnable");
}

void WhatAffectedMe::OnDisable()
{
    if (!dontShowDisable)
        LogEvent("OnDisable");
}

void WhatAffectedMe::OnDestroy()
{
    if (!dontShowDestroy)
        LogEvent("OnDestroy");
}

void WhatAffectedMe::LogEvent(const char* _event) const
{
    // For an object named Door this reads "WhatAffectedMe OnEnable: Door".
    engine::Debug::Log(std::string("WhatAffectedMe ") + _event + ": " + gameObject()->name);
}
