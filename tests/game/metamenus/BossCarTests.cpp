// Beating a crew's boss hands over the boss's car: it becomes the current car and the showroom shows it.
#include <gtest/gtest.h>

#include "MetaMenuGame.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/CrewDialogueMenu.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCrewOverview.h"
#include "game/Scripts/NMenu/ReferenceScripts/CrewDialogueRefs.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Utility/DialogueManager.h"

TEST(BossCar, TheWonBossCarIsEquippedAndTakesThePlaceOfTheShowroomCar)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    CarsManager& roster = *CarsManager::Instance;
    Car* raced = roster.playerCurrentCar;
    ASSERT_NE(roster.spawnedMenuCar.Get(), nullptr);
    ASSERT_EQ(roster.spawnedMenuCar->carData, raced);

    auto* crew = engine::Resources::Load<CrewRaceEvent>("Races/Tier1/CrewTier1");
    ASSERT_NE(crew, nullptr);
    // The crew board's first show brings the dialogue data, as in the game.
    game.Menus().crewOverview->Show(CarTiers::Tier1, 0, {});
    game.Frames(4);
    ASSERT_NE(DialogueManager::Instance, nullptr);
    // Winning the last member before the boss opened the next tier.
    SaveData::SetGameProgressTier(1);
    Car* boss = roster.userPlayableCars[CarTiers::Tier2][CarCategory::Amateur].front();

    CrewDialogueMenu* dialogue = game.Menus().crewDialogueMenu;
    dialogue->ShowPopup(crew, &crew->crewRaces.back(), DialogueManager::DialogueType::Win, false);
    game.Seconds(3.5);
    ASSERT_NE(dialogue->referenceScript, nullptr);
    for (int i = 0; i < 10 && !dialogue->dialogueDone; ++i)
    {
        dialogue->referenceScript->progressTextButton->Press();
        game.Frames(1);
    }
    game.Seconds(1.2);
    dialogue->referenceScript->continueButton->Press();
    game.Seconds(3.0);

    EXPECT_EQ(roster.playerCurrentCar, boss);
    ASSERT_NE(roster.spawnedMenuCar.Get(), nullptr);
    EXPECT_EQ(roster.spawnedMenuCar->carData, boss);
}
