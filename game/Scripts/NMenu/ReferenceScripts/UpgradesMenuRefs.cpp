#include "game/Scripts/NMenu/ReferenceScripts/UpgradesMenuRefs.h"

#include "engine/reflect/TypeRegistry.h"

static engine::ComponentRegistration<UpgradesMenuRefs> registration("UpgradesMenuRefs");
