#include "game/Scripts/NMenu/ReferenceScripts/CustomiseMenuRefs.h"

#include "engine/reflect/TypeRegistry.h"

static engine::ComponentRegistration<CustomiseMenuRefs> registration("CustomiseMenuRefs");
