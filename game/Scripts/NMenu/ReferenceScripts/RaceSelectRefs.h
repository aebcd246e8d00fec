/*
 * Keeps the pointers to the map screen's widgets and offers lookups over them by tier index. Each
 * tier has a selected look, a deselected look and a button in members numbered 1 to 5, and the
 * lookups accept 0 to 4 and answer null for other values. The tierMaps vector uses the same
 * zero-based index, but its length is not checked here.
 */
#pragma once
#include <vector>

#include "game/Scripts/NMenu/MenuScripts/MenuRaceSelect.h"
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Button;
class GameObject;
class Text;
} // namespace engine
class RaceListPanel;

// The widgets of the race-selection map's layout.
class RaceSelectRefs : public ReferenceScript
{
public:
    // Inactive until a tile is tapped.
    RaceListPanel* raceListPanel = nullptr;
    engine::GameObject* menuBottomNav = nullptr;
    engine::GameObject* inputBlocker = nullptr;
    engine::GameObject* yourCarSucksPopup = nullptr;
    // The member number is one above the lookup index: tier1Selected is index 0 and tier5Selected
    // is index 4.
    engine::GameObject* tier1Selected = nullptr;
    engine::GameObject* tier2Selected = nullptr;
    engine::GameObject* tier3Selected = nullptr;
    engine::GameObject* tier4Selected = nullptr;
    engine::GameObject* tier5Selected = nullptr;
    engine::GameObject* tier1Deselected = nullptr;
    engine::GameObject* tier2Deselected = nullptr;
    engine::GameObject* tier3Deselected = nullptr;
    engine::GameObject* tier4Deselected = nullptr;
    engine::GameObject* tier5Deselected = nullptr;
    engine::Button* backButton = nullptr;
    engine::Button* homeButton = nullptr;
    engine::Button* suckyCarButton = nullptr;
    engine::Button* tier1Button = nullptr;
    engine::Button* tier2Button = nullptr;
    engine::Button* tier3Button = nullptr;
    engine::Button* tier4Button = nullptr;
    engine::Button* tier5Button = nullptr;
    engine::Text* popupTitleText = nullptr;
    engine::Text* popupBodyText = nullptr;
    // Index = tier 0..4.
    std::vector<MenuRaceSelect::TierMap> tierMaps;

    // The result can be null even for a valid index, since the members start null. The const
    // covers only this component; the returned object can still be changed.
    engine::GameObject* SelectedLook(int _map) const;
    engine::GameObject* DeselectedLook(int _map) const;
    engine::Button* TierButton(int _map) const;

    void Reflect(engine::Fields& _fields) override;
};
