#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Coroutine.h"
#include "game/Scripts/Cars/UpgradePurchaseType.h"
#include "game/Scripts/Races/RaceDifficulty.h"
#include "game/Scripts/Races/RaceEventTypes.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
class Transform;
} // namespace engine
class CrewRaceSelectButton;
class MenuRaceSelect;
class RaceEvent;
class RacePanel;

// The race list of one event inside the race map: its rows and the shared panel with prize, fuel cost,
// difficulty and the race button. Built again on every activation.
class RaceListPanel : public engine::Behaviour
{
public:
    engine::Text* listTitle = nullptr;
    engine::Text* tierText = nullptr;
    engine::Text* difficultyText = nullptr;
    engine::Text* prizeText = nullptr;
    engine::Text* upgradeText = nullptr;
    engine::Button* raceButton = nullptr;
    engine::Button* devSkipButton = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::Image* topBarImage = nullptr;
    engine::Image* tierImage = nullptr;
    engine::Image* energyImage = nullptr;
    engine::Image* difficultyImageOne = nullptr;
    engine::Image* difficultyImageTwo = nullptr;
    engine::Image* difficultyImageThree = nullptr;
    engine::Image* upgradeImage = nullptr;
    std::vector<engine::Image*> crew1Images;
    std::vector<engine::Image*> crew2Images;
    engine::GameObject* prizePanel = nullptr;
    engine::GameObject* upgradePanel = nullptr;
    engine::GameObject* regulationGO = nullptr;
    engine::GameObject* ladderGO = nullptr;
    engine::GameObject* crewGO = nullptr;
    engine::GameObject* tier1GO = nullptr;
    engine::GameObject* tier2GO = nullptr;
    engine::Transform* regulationPanelParent = nullptr;
    engine::Transform* ladderPanelParent = nullptr;
    engine::ScrollRect* ladderScroll = nullptr;
    RacePanel* racePanelToCopy = nullptr;
    std::vector<RacePanel*> spawnedRegulationPanels;
    std::vector<RacePanel*> spawnedLadderPanels;
    std::vector<CrewRaceSelectButton*> spawnedCrewPanels;
    engine::Color crewImageFadeColour{0.3f, 0.3f, 0.3f, 1.0f};
    // Set by the tapped tile before the list is activated.
    RaceEvent* eventData = nullptr;
    // The screen whose layout holds the list: its colours and its crew tiles.
    MenuRaceSelect* owner = nullptr;

    void SpawnRacePanels();
    void SpawnLadderPanels();
    void SpawnRegulationPanels();
    void SpawnCrewPanels();
    void SpawnTourneyPanels();
    void UpdateRacePanel(RaceEventTypes _type, float _energyCost, int _prizeMoney,
                         RaceDifficulty _raceDifficulty, std::function<void()> _raceButtonClickAction,
                         std::function<void()> _devSkipClickAction);
    bool DoesPlayerHaveUpgrade(UpgradePurchaseType _type, int _upgradeTier) const;
    engine::Coroutine UpdateScrollPos(float _pos);
    // In-house builds: ends the race set up as the current one against an opponent time, with the
    // player's time from the perfect-run estimate, and opens the end-of-race screen as a fake race.
    void DevSkipClicked(float _opponentFinishTime);
    // While the tutorial runs: a moment after the list opens, the spotlight finds the race button.
    engine::Coroutine DelayForTutorial();

    void Reflect(engine::Fields& _fields) override;

protected:
    void OnEnable() override;

private:
    RacePanel* RowAt(std::vector<RacePanel*>& _rows, std::size_t _index, engine::Transform* _parent);
    void ShowRaceBlock(bool _raceable);
};
