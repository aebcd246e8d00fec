#include "game/Scripts/NMenu/ReferenceScripts/MissionsMenuRefs.h"

#include "engine/reflect/TypeRegistry.h"

static engine::ComponentRegistration<MissionsMenuRefs> registration("MissionsMenuRefs");
