#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Scripts/Races/RaceDifficulty.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class LadderEvent;
class LadderRaceEvent;
class RaceEvent;
class RaceListPanel;
class RegulationDifficulties;
class RegulationRaceEvent;
class TourneyEvent;
class TourneyRaceEvent;

// One row of a regulation, ladder or tournament race list, copied from the list's template.
class RacePanel : public engine::Behaviour
{
public:
    engine::Text* raceTitleText = nullptr;
    engine::Text* moneyToGainText = nullptr;
    engine::Text* lockedText = nullptr;
    engine::Button* raceSelectButton = nullptr;
    std::vector<engine::Image*> difficultyImages;
    engine::GameObject* selectedGO = nullptr;
    engine::GameObject* completedGO = nullptr;
    engine::GameObject* lockedGO = nullptr;

    int energyCost = 1;
    RaceDifficulty raceDifficulty = RaceDifficulty::Easy;
    // A tap is ignored while set.
    bool isLocked = true;
    RaceEvent* raceEvent = nullptr;
    const RegulationDifficulties* regulationDifficulty = nullptr;
    LadderEvent* ladderRace = nullptr;
    TourneyEvent* tourneyRace = nullptr;
    // The list the row belongs to; set when the row is made.
    RaceListPanel* owner = nullptr;

    void SetPanelValues(RegulationRaceEvent* _event, const RegulationDifficulties* _difficulty);
    void SetPanelValues(LadderRaceEvent* _event, LadderEvent* _race);
    void SetPanelValues(TourneyRaceEvent* _event, TourneyEvent* _race);
    void SetDifficulty(RaceDifficulty _difficulty);
    void ToggleCompleted(bool _completed);
    void ToggleLocked(bool _locked);
    void RaceSelectButtonOnClick();
    void RaceButtonOnClick();
    void StartRace();
    // In-house builds: the row's race decided at once from the perfect-run estimate.
    void DevSkipOnClick();
    void TryDisableSelect();

    void Reflect(engine::Fields& _fields) override;

protected:
    void Awake() override;

private:
    void Wire();
    bool wired = false;
};
