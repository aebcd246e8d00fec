/*
 * Registers the settings overlay's component and reflects its buttons, two volume sliders and
 * footer text. Clicks and volume changes are not handled here; the code only ties keys to members.
 * Muting and unmuting use separate buttons, so music and sound effects each take three keys: two
 * buttons and a slider.
 */
#include "game/Scripts/NMenu/ReferenceScripts/SettingsMenuRefs.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

static engine::ComponentRegistration<SettingsMenuRefs> registration("SettingsMenuRefs");

void SettingsMenuRefs::Reflect(engine::Fields& _fields)
{
    // Keeps the base class's fields part of the description, ahead of the ones added here.
    ReferenceScript::Reflect(_fields);
    _fields.Field("closeButton", closeButton);
    _fields.Field("backgroundCloseButton", backgroundCloseButton);
    _fields.Field("termsOfServiceButton", termsOfServiceButton);
    _fields.Field("privacyPolicyButton", privacyPolicyButton);
    _fields.Field("contactUsButton", contactUsButton);
    _fields.Field("updateConsentButton", updateConsentButton);
    _fields.Field("deleteCloudSaveButton", deleteCloudSaveButton);
    _fields.Field("devButton", devButton);
    _fields.Field("muteMusicButton", muteMusicButton);
    _fields.Field("unmuteMusicButton", unmuteMusicButton);
    _fields.Field("muteSFXButton", muteSFXButton);
    _fields.Field("unmuteSFXButton", unmuteSFXButton);
    _fields.Field("musicSlider", musicSlider);
    _fields.Field("sfxSlider", sfxSlider);
    _fields.Field("footerText", footerText);
}
