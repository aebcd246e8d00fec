#include "game/Scripts/NMenu/ReferenceScripts/DeliveryTimerRefs.h"

#include "engine/reflect/TypeRegistry.h"

static engine::ComponentRegistration<DeliveryTimerRefs> registration("DeliveryTimerRefs");
