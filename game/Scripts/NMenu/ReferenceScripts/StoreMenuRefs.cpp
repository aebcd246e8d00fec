#include "game/Scripts/NMenu/ReferenceScripts/StoreMenuRefs.h"

#include "engine/reflect/TypeRegistry.h"

static engine::ComponentRegistration<StoreMenuRefs> registration("StoreMenuRefs");
