/*
 * Registers the upgrades screen's component and reflects its widgets. The screen covers six
 * upgrade kinds, and each kind has five members spread over the list: a button, a selected look, a
 * deselected look, a notification object and a vector of pips. The remaining fields belong to the
 * screen as a whole: the back, left and right buttons, the transparency handlers and the upgrade
 * panels. Adding a kind therefore means adding five members and five keys.
 */
#include "game/Scripts/NMenu/ReferenceScripts/UpgradesMenuRefs.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Scripts/NMenu/MenuComponents/UpgradePanel.h"
#include "game/Scripts/Utility/TransparencyHandler.h"

static engine::ComponentRegistration<UpgradesMenuRefs> registration("UpgradesMenuRefs");

void UpgradesMenuRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("backButton", backButton);
    _fields.Field("engineButton", engineButton);
    _fields.Field("turboButton", turboButton);
    _fields.Field("intakeButton", intakeButton);
    _fields.Field("nitroButton", nitroButton);
    _fields.Field("bodyButton", bodyButton);
    _fields.Field("transmissionButton", transmissionButton);
    _fields.Field("leftButton", leftButton);
    _fields.Field("rightButton", rightButton);
    // Each tab's two looks are separate objects, so showing one does not hide the other by itself.
    _fields.Field("engineSelected", engineSelected);
    _fields.Field("engineDeselected", engineDeselected);
    _fields.Field("turboSelected", turboSelected);
    _fields.Field("turboDeselected", turboDeselected);
    _fields.Field("intakeSelected", intakeSelected);
    _fields.Field("intakeDeselected", intakeDeselected);
    _fields.Field("nitroSelected", nitroSelected);
    _fields.Field("nitroDeselected", nitroDeselected);
    _fields.Field("bodySelected", bodySelected);
    _fields.Field("bodyDeselected", bodyDeselected);
    _fields.Field("transmissionSelected", transmissionSelected);
    _fields.Field("transmissionDeselected", transmissionDeselected);
    _fields.Field("engineNotification", engineNotification);
    _fields.Field("turboNotification", turboNotification);
    _fields.Field("intakeNotification", intakeNotification);
    _fields.Field("nitroNotification", nitroNotification);
    _fields.Field("bodyNotification", bodyNotification);
    _fields.Field("transmissionNotification", transmissionNotification);
    // From here on the fields are vectors, passed through the same Field call as the single
    // pointers and empty by default.
    _fields.Field("transparencyHandlers", transparencyHandlers);
    // Order matters in this list, since the entries stand for left, middle and right; the count of
    // three is not checked here.
    _fields.Field("upgradePanels", upgradePanels);
    // Each kind has its own pip vector, so the lengths may differ from kind to kind.
    _fields.Field("engineUpgradePips", engineUpgradePips);
    _fields.Field("turboUpgradePips", turboUpgradePips);
    _fields.Field("intakeUpgradePips", intakeUpgradePips);
    _fields.Field("nitroUpgradePips", nitroUpgradePips);
    _fields.Field("bodyUpgradePips", bodyUpgradePips);
    _fields.Field("transmissionUpgradePips", transmissionUpgradePips);
}
