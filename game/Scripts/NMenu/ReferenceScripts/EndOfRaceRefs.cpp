#include "game/Scripts/NMenu/ReferenceScripts/EndOfRaceRefs.h"

#include "engine/reflect/TypeRegistry.h"

static engine::ComponentRegistration<EndOfRaceRefs> registration("EndOfRaceRefs");
