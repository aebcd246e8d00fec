#pragma once
#include "engine/core/Color.h"
#include "engine/core/Coroutine.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/Cars/CarTiers.h"
#include "game/Scripts/NMenu/IMenu.h"
#include "game/Scripts/Races/RaceDifficulty.h"

namespace engine
{
class Animation;
class GameObject;
} // namespace engine
class Car;
class RaceEvent;
class RaceEventButton;
class RaceSelectRefs;

// The race map: one map per car tier with a tile per race event, the tier tabs, the car-tier gate popup
// and the two reveals other screens start.
class MenuRaceSelect : public IMenu
{
public:
    // One tier's map inside the layout.
    struct TierMap
    {
        engine::GameObject* tierGO = nullptr;
        engine::GameObject* lockedGO = nullptr;
        engine::GameObject* mapGO = nullptr;
        engine::Animation* mapRevealAnim = nullptr;
        engine::Animation* tourneyRevealAnim = nullptr;
        RaceEventButton* regulationRaceButton = nullptr;
        RaceEventButton* crewRaceButton = nullptr;
        RaceEventButton* ladderRaceButton = nullptr;
        // Any of the three may be absent.
        RaceEventButton* tourneyOneRaceButton = nullptr;
        RaceEventButton* tourneyTwoRaceButton = nullptr;
        RaceEventButton* tourneyThreeRaceButton = nullptr;

        void ShowTier(MenuRaceSelect& _screen, CarTiers _tier);
        void HideTier();
        void PlayRevealAnim();
        void PlayTourneyAnim();
        void Reflect(engine::Fields& _fields);
    };

    engine::AssetReference menuPrefab;
    RaceSelectRefs* referenceScript = nullptr;
    int currentMap = 0;
    // Pips of easy, medium and hard races and of a finished event; the race list uses them too.
    engine::Color greenColour{0.0f, 0.8f, 0.2f, 1.0f};
    engine::Color orangeColour{1.0f, 0.55f, 0.0f, 1.0f};
    engine::Color redColour{0.9f, 0.1f, 0.1f, 1.0f};
    engine::Color greyColour{0.5f, 0.5f, 0.5f, 1.0f};

    // Easy at most the car's rating - 10, hard at least the rating + 10, medium between.
    static RaceDifficulty GetRaceDifficulty(int _opponentBaseTier, int _carRating);
    // The difficulty against the player's current car; medium without a car or an opponent.
    static RaceDifficulty GetRaceDifficulty(const Car* _opponent);

    void Show(bool _animate) override;
    void Hide() override;
    void OnBackButtonPressed() override;

    void ShowMap(int _mapID);
    void ShowSuckyCarPopup(int _mapID);
    RaceEventButton* GetCrewButtonForTier(CarTiers _tier) const;
    engine::Coroutine DisplayNewTourneys(CarTiers _tier);
    engine::Coroutine DisplayNextCrew(CarTiers _tier);
    void HomeOnClick();
    void BackOnClick();
    void ShowBackNav();
    // The tile tap: the list of that event, built on activation.
    void OpenRaceList(RaceEvent* _event);
    void HideRaceList();

    void Reflect(engine::Fields& _fields) override;

private:
    void ContinueShow(bool _animate);
    void ApplyTutorialGating();
};
