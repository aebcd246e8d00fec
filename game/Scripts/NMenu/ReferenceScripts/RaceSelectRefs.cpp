/*
 * Registers the race-selection map's component, reflects its fields and turns a map index into the
 * matching tier widget. The layout keeps each tier's button and two looks in separate members
 * numbered from 1, while the lookups count from 0 and bridge the two through a small local array.
 * An index outside 0 to 4 gives null, and so does a valid index whose member was not filled.
 */
#include "game/Scripts/NMenu/ReferenceScripts/RaceSelectRefs.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/NMenu/MenuScripts/RaceListPanel.h"

static engine::ComponentRegistration<RaceSelectRefs> registration("RaceSelectRefs");

engine::GameObject* RaceSelectRefs::SelectedLook(int _map) const
{
    // Built anew on each call from the members' current values. The order of this list is the
    // mapping itself, and its length must agree with the 5 in the range check.
    const std::array looks{tier1Selected, tier2Selected, tier3Selected, tier4Selected, tier5Selected};
    // The check comes before the cast because -1 turned into size_t would be a huge index. For
    // example, 2 returns tier3Selected, while -1 and 5 return null.
    return _map >= 0 && _map < 5 ? looks[static_cast<std::size_t>(_map)] : nullptr;
}

engine::GameObject* RaceSelectRefs::DeselectedLook(int _map) const
{
    // Same order as in SelectedLook, so one index yields both looks of the same tier.
    const std::array looks{tier1Deselected, tier2Deselected, tier3Deselected, tier4Deselected,
                           tier5Deselected};
    return _map >= 0 && _map < 5 ? looks[static_cast<std::size_t>(_map)] : nullptr;
}

engine::Button* RaceSelectRefs::TierButton(int _map) const
{
    // The button order must match the two look lists, or a tap would be tied to another tier's
    // looks.
    const std::array buttons{tier1Button, tier2Button, tier3Button, tier4Button, tier5Button};
    return _map >= 0 && _map < 5 ? buttons[static_cast<std::size_t>(_map)] : nullptr;
}

void RaceSelectRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("raceListPanel", raceListPanel);
    _fields.Field("menuBottomNav", menuBottomNav);
    _fields.Field("inputBlocker", inputBlocker);
    _fields.Field("yourCarSucksPopup", yourCarSucksPopup);
    _fields.Field("tier1Selected", tier1Selected);
    _fields.Field("tier2Selected", tier2Selected);
    _fields.Field("tier3Selected", tier3Selected);
    _fields.Field("tier4Selected", tier4Selected);
    _fields.Field("tier5Selected", tier5Selected);
    _fields.Field("tier1Deselected", tier1Deselected);
    _fields.Field("tier2Deselected", tier2Deselected);
    _fields.Field("tier3Deselected", tier3Deselected);
    _fields.Field("tier4Deselected", tier4Deselected);
    _fields.Field("tier5Deselected", tier5Deselected);
    _fields.Field("backButton", backButton);
    _fields.Field("homeButton", homeButton);
    _fields.Field("suckyCarButton", suckyCarButton);
    _fields.Field("tier1Button", tier1Button);
    _fields.Field("tier2Button", tier2Button);
    _fields.Field("tier3Button", tier3Button);
    _fields.Field("tier4Button", tier4Button);
    _fields.Field("tier5Button", tier5Button);
    _fields.Field("popupTitleText", popupTitleText);
    _fields.Field("popupBodyText", popupBodyText);
    // The tier maps travel as one list under a single key, unlike the numbered members above, so
    // their index comes from the position in the list.
    _fields.Field("tierMaps", tierMaps);
}
