/*
 * Makes CrewDialogueRefs known to the engine and lists its members for reflection. The
 * registration object is built during static initialisation and ties the type to a text name. When
 * Reflect is called, it runs the base class's part and then passes each member to _fields under a
 * string key.
 */
#include "game/Scripts/NMenu/ReferenceScripts/CrewDialogueRefs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Utility/DialogueBox.h"

static engine::ComponentRegistration<CrewDialogueRefs> registration("CrewDialogueRefs");

void CrewDialogueRefs::Reflect(engine::Fields& _fields)
{
    // This override replaces the base version, so without this call whatever the base reflects
    // would be left out. It runs first, which puts the base's part ahead of the entries below.
    ReferenceScript::Reflect(_fields);
    _fields.Field("menuPanelGO", menuPanelGO);
    _fields.Field("dialogueGO", dialogueGO);
    _fields.Field("defeatedGO", defeatedGO);
    _fields.Field("speechBoxParent", speechBoxParent);
    _fields.Field("speechBoxBossPrefab", speechBoxBossPrefab);
    _fields.Field("speechBoxMemberPrefab", speechBoxMemberPrefab);
    _fields.Field("crewLogoImage", crewLogoImage);
    _fields.Field("bossImage", bossImage);
    _fields.Field("memberImage", memberImage);
    _fields.Field("defeatedMemberImage", defeatedMemberImage);
    _fields.Field("blackFade", blackFade);
    _fields.Field("bossTyping", bossTyping);
    _fields.Field("memberTyping", memberTyping);
    _fields.Field("backgroundBox", backgroundBox);
    _fields.Field("buttonText", buttonText);
    _fields.Field("continueButton", continueButton);
    _fields.Field("declineRaceButton", declineRaceButton);
    _fields.Field("progressTextButton", progressTextButton);
    _fields.Field("defeatedAnimation", defeatedAnimation);
    _fields.Field("discussionBoxRT", discussionBoxRT);
}
