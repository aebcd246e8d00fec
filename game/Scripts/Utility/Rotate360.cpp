/*
 * Turns its object about y at 25 per second of TempData::deltaTime, whatever the frame rate,
 * through the transform cached in Start.
 */
#include "game/Scripts/Utility/Rotate360.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Data/TempData.h"

namespace
{
const engine::ComponentRegistration<Rotate360> registration("Rotate360");
}

void Rotate360::Reflect(engine::Fields&) {}

void Rotate360::Start()
{
    thisTransform = transform();
}

void Rotate360::Update()
{
    if (thisTransform)
        thisTransform->Rotate(rotation * TempData::deltaTime);
}
