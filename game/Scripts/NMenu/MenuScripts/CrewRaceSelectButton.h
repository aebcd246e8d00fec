#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Scripts/Races/RaceDifficulty.h"

namespace engine
{
class GameObject;
class Image;
class Text;
} // namespace engine
class CrewEvent;

// One of the eight crew-member buttons of a crew list.
class CrewRaceSelectButton : public engine::Behaviour
{
public:
    engine::GameObject* selectedGO = nullptr;
    engine::GameObject* deselectedGO = nullptr;
    engine::GameObject* lockGO = nullptr;
    engine::Text* crewName = nullptr;
    engine::Text* raceRewardOne = nullptr;
    engine::Text* raceRewardTwo = nullptr;
    std::vector<engine::Image*> difficultyImages;

    // Shows the member as won, next or locked and returns the member's difficulty.
    RaceDifficulty SetUpButton(CrewEvent* _event, bool _complete, bool _unlocked);

    void Reflect(engine::Fields& _fields) override;
};
