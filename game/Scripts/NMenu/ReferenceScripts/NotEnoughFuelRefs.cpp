#include "game/Scripts/NMenu/ReferenceScripts/NotEnoughFuelRefs.h"

#include "engine/reflect/TypeRegistry.h"

static engine::ComponentRegistration<NotEnoughFuelRefs> registration("NotEnoughFuelRefs");
