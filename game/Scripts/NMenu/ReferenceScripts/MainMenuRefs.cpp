#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"

#include "engine/reflect/TypeRegistry.h"

static engine::ComponentRegistration<MainMenuRefs> registration("MainMenuRefs");
