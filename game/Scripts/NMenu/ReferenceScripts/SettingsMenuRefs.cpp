#include "game/Scripts/NMenu/ReferenceScripts/SettingsMenuRefs.h"

#include "engine/reflect/TypeRegistry.h"

static engine::ComponentRegistration<SettingsMenuRefs> registration("SettingsMenuRefs");
