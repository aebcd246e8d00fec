#include "game/Scripts/NMenu/ReferenceScripts/InGameRefs.h"

#include "engine/reflect/TypeRegistry.h"

static engine::ComponentRegistration<InGameRefs> registration("InGameRefs");
