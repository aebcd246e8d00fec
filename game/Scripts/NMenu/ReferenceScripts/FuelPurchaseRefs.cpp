#include "game/Scripts/NMenu/ReferenceScripts/FuelPurchaseRefs.h"

#include "engine/reflect/TypeRegistry.h"

static engine::ComponentRegistration<FuelPurchaseRefs> registration("FuelPurchaseRefs");
