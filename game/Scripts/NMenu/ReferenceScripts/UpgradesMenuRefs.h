/*
 * Holds the upgrades screen's widgets as raw pointers and vectors of raw pointers. The same six
 * kinds recur in the same order through the buttons, looks, notifications and pips, but only the
 * member names link them, as there is no lookup by kind. Single pointers start null and vectors
 * start empty, so code that uses them depends on the layout having been loaded.
 */
#pragma once
#include <vector>

#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Button;
class GameObject;
class Image;
} // namespace engine
class TransparencyHandler;
class UpgradePanel;

// The widgets of the upgrades screen's layout.
class UpgradesMenuRefs : public ReferenceScript
{
public:
    engine::Button* backButton = nullptr;
    engine::Button* engineButton = nullptr;
    engine::Button* turboButton = nullptr;
    engine::Button* intakeButton = nullptr;
    engine::Button* nitroButton = nullptr;
    engine::Button* bodyButton = nullptr;
    engine::Button* transmissionButton = nullptr;
    // The left and right buttons belong to no upgrade kind, unlike the six above.
    engine::Button* leftButton = nullptr;
    engine::Button* rightButton = nullptr;

    // Two objects per kind, twelve in all; the pair must be switched together so that a tab shows
    // exactly one look.
    engine::GameObject* engineSelected = nullptr;
    engine::GameObject* engineDeselected = nullptr;
    engine::GameObject* turboSelected = nullptr;
    engine::GameObject* turboDeselected = nullptr;
    engine::GameObject* intakeSelected = nullptr;
    engine::GameObject* intakeDeselected = nullptr;
    engine::GameObject* nitroSelected = nullptr;
    engine::GameObject* nitroDeselected = nullptr;
    engine::GameObject* bodySelected = nullptr;
    engine::GameObject* bodyDeselected = nullptr;
    engine::GameObject* transmissionSelected = nullptr;
    engine::GameObject* transmissionDeselected = nullptr;

    // One object per kind and no text member beside it, so this class offers a badge to show or
    // hide but no count to write.
    engine::GameObject* engineNotification = nullptr;
    engine::GameObject* turboNotification = nullptr;
    engine::GameObject* intakeNotification = nullptr;
    engine::GameObject* nitroNotification = nullptr;
    engine::GameObject* bodyNotification = nullptr;
    engine::GameObject* transmissionNotification = nullptr;

    // Unlike upgradePanels, this list has no fixed size or order stated here.
    std::vector<TransparencyHandler*> transparencyHandlers;
    // Exactly three: 0 left, 1 middle, 2 right. The screen reorders them as the ring turns.
    std::vector<UpgradePanel*> upgradePanels;

    // One pip per ring position of the kind.
    std::vector<engine::Image*> engineUpgradePips;
    // Check the size before indexing: the vector is empty until the layout fills it.
    std::vector<engine::Image*> turboUpgradePips;
    std::vector<engine::Image*> intakeUpgradePips;
    std::vector<engine::Image*> nitroUpgradePips;
    std::vector<engine::Image*> bodyUpgradePips;
    std::vector<engine::Image*> transmissionUpgradePips;

    void Reflect(engine::Fields& _fields) override;
};
