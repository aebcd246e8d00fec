/*
 * Registers the tutorial overlay's component and describes its fields to the reflection layer. The
 * description has two levels: the component lists its own members and passes the two speech
 * bubbles as whole structs, while SmallPopup::Reflect names the parts of a single bubble. Left and
 * right bubble therefore share the same nine inner keys and differ only in the key of the bubble
 * itself.
 */
#include "game/Scripts/NMenu/ReferenceScripts/OnboardingRefs.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

static engine::ComponentRegistration<OnboardingRefs> registration("OnboardingRefs");

// SmallPopup has no base class, so no base call comes first. A part added to the struct needs one
// line here, which then serves both bubbles.
void OnboardingRefs::SmallPopup::Reflect(engine::Fields& _fields)
{
    _fields.Field("smallPanelRect", smallPanelRect);
    _fields.Field("smallTextBoxRect", smallTextBoxRect);
    _fields.Field("smallPanelText", smallPanelText);
    _fields.Field("tjBackgroundImage", tjBackgroundImage);
    _fields.Field("tjFaceImage", tjFaceImage);
    _fields.Field("smallOnboardingAnim", smallOnboardingAnim);
    _fields.Field("sideArrow", sideArrow);
    _fields.Field("upArrow", upArrow);
    _fields.Field("downArrow", downArrow);
}

void OnboardingRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("menuObject", menuObject);
    _fields.Field("skipButton", skipButton);
    _fields.Field("backgroundFade", backgroundFade);
    _fields.Field("cutoutGO", cutoutGO);
    _fields.Field("noCutoutGO", noCutoutGO);
    _fields.Field("fullFade", fullFade);
    _fields.Field("largePanelRect", largePanelRect);
    _fields.Field("largePanelTitleText", largePanelTitleText);
    _fields.Field("largePanelDescriptionText", largePanelDescriptionText);
    _fields.Field("continueButton", continueButton);
    _fields.Field("continueButtonBG", continueButtonBG);
    _fields.Field("tapHand", tapHand);
    // The bubbles are members by value, so they exist even while the pointers inside them are
    // still null.
    _fields.Field("leftSmallPopup", leftSmallPopup);
    _fields.Field("rightSmallPopup", rightSmallPopup);
    _fields.Field("backgroundFadeables", backgroundFadeables);
}
