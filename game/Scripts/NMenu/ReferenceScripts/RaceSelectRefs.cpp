#include "game/Scripts/NMenu/ReferenceScripts/RaceSelectRefs.h"

#include "engine/reflect/TypeRegistry.h"

static engine::ComponentRegistration<RaceSelectRefs> registration("RaceSelectRefs");
