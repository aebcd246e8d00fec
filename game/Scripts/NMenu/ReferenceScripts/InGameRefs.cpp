/*
 * Registers InGameRefs and describes the in-race display for reflection. Reflect first runs the
 * base class, then goes through controls, readouts, needles, fills, toggled objects, animations,
 * progress sliders and sprite names in the header's order. The entries are pointers apart from the
 * last three, which are strings. No widget is moved, filled or shown here.
 */
#include "game/Scripts/NMenu/ReferenceScripts/InGameRefs.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Utility/TransparencyHandler.h"

static engine::ComponentRegistration<InGameRefs> registration("InGameRefs");

void InGameRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("acceleratorPedalButton", acceleratorPedalButton);
    // The pedal has two entries, a Button and an EventTrigger, each with its own key, so filling
    // one leaves the other as it was.
    _fields.Field("acceleratorEventTrigger", acceleratorEventTrigger);
    _fields.Field("shiftUpButton", shiftUpButton);
    _fields.Field("shiftDownButton", shiftDownButton);
    _fields.Field("nitroButton", nitroButton);
    _fields.Field("revsText", revsText);
    _fields.Field("shiftResultText", shiftResultText);
    _fields.Field("mphText", mphText);
    _fields.Field("currentGearText", currentGearText);
    _fields.Field("shiftHelpText", shiftHelpText);
    _fields.Field("nitroQuantityText", nitroQuantityText);
    _fields.Field("timerText", timerText);
    _fields.Field("revNeedle", revNeedle);
    _fields.Field("nitroNeedleAnchor", nitroNeedleAnchor);
    _fields.Field("shiftArea", shiftArea);
    _fields.Field("revGaugeFill", revGaugeFill);
    _fields.Field("limiterArea", limiterArea);
    // Right comes before left for both zones. All four members are Images, so a key paired with
    // the wrong one would still compile.
    _fields.Field("orangeZoneRight", orangeZoneRight);
    _fields.Field("orangeZoneLeft", orangeZoneLeft);
    _fields.Field("greenZoneRight", greenZoneRight);
    _fields.Field("greenZoneLeft", greenZoneLeft);
    _fields.Field("shiftIndicator", shiftIndicator);
    _fields.Field("nitroGauge", nitroGauge);
    _fields.Field("wheelSpinIcon", wheelSpinIcon);
    _fields.Field("mphHolder", mphHolder);
    _fields.Field("revsHolder", revsHolder);
    _fields.Field("perfectShiftScale", perfectShiftScale);
    _fields.Field("nitroGlow", nitroGlow);
    _fields.Field("nitroDisc", nitroDisc);
    _fields.Field("nitroInfinityLogo", nitroInfinityLogo);
    _fields.Field("outOfNitroObject", outOfNitroObject);
    _fields.Field("boostPlayAnim", boostPlayAnim);
    _fields.Field("hudAnim", hudAnim);
    _fields.Field("needleAnim", needleAnim);
    // The opponent's slider comes before the player's, as in the header. Both have the same type,
    // so the compiler would not notice a swap.
    _fields.Field("oppProgressSlider", oppProgressSlider);
    _fields.Field("playerProgressSlider", playerProgressSlider);
    _fields.Field("nitroTransparencyHandler", nitroTransparencyHandler);
    // These are std::string members, so one that was not set is empty and cannot be tested against
    // null.
    _fields.Field("greenShiftIndicator", greenShiftIndicator);
    _fields.Field("orangeShiftIndicator", orangeShiftIndicator);
    _fields.Field("redShiftIndicator", redShiftIndicator);
}
