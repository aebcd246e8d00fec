#include "game/Scripts/NMenu/ReferenceScripts/CarPurchaseMenuRefs.h"

#include "engine/reflect/TypeRegistry.h"

static engine::ComponentRegistration<CarPurchaseMenuRefs> registration("CarPurchaseMenuRefs");
