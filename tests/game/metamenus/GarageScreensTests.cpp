// The garage screens as a player finds them in the game: the dealership's tiles side by side with the
// class selector's pressed looks, and the upgrades screen's stats section and nitro stage images.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "MetaMenuGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Cars/UpgradePurchaseType.h"
#include "game/Scripts/NMenu/MenuComponents/CarPurchaseOption.h"
#include "game/Scripts/NMenu/MenuComponents/CarPurchaseUI.h"
#include "game/Scripts/NMenu/MenuComponents/CarStat.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"
#include "game/Scripts/NMenu/MenuComponents/UpgradePanel.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseCars.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseUpgrades.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMain.h"
#include "game/Scripts/NMenu/ReferenceScripts/CarPurchaseMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/StatsSectionRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/UpgradesMenuRefs.h"

// Enters through the cars button as a player would, then checks the layout by counting distinct
// tile positions and the class selector by comparing the sprites its buttons hold.
TEST(GarageScreens, TheDealershipsTilesStandSideBySideAndTheChosenClassHasItsPressedLook)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    game.Tap(game.Menus().mainMenu->referenceScript->carsButton->gameObject());
    // The dealership comes up behind the loading screen, so the wait is counted in seconds and not
    // in a few frames.
    game.Seconds(3.0);
    MenuCarPurchaseCars* dealership = game.Menus().carPurchaseMenu;
    ASSERT_EQ(game.StackNames().back(), "MenuCarPurchaseCars");
    CarPurchaseMenuRefs& refs = *dealership->referenceScript;
    // Choosing tier 1 makes its tiles the visible ones, which the loop below demands of every tile
    // in that list.
    game.Tap(refs.tier1Button->gameObject());
    game.Seconds(1.0);

    // Runs the pending layout work now, so the world positions read below are those of the tiles'
    // final places.
    engine::CanvasUpdater::Run();
    // A set drops duplicates, so tiles lying on top of each other shrink it: centres at 200, 200
    // and 500 give two entries for three tiles. Positions are cut to whole numbers, so tiles less
    // than one unit apart can also count as one.
    std::set<int> columns;
    const auto& tiles = dealership->carPurchaseOptionsDictionary[CarTiers::Tier1];
    // With a single tile the comparison of sizes would hold however the tiles were laid out.
    ASSERT_GE(tiles.size(), 2u);
    for (CarPurchaseOption* tile : tiles)
    {
        ASSERT_TRUE(tile->gameObject()->activeInHierarchy());
        const auto* rect = dynamic_cast<engine::RectTransform*>(tile->transform());
        columns.insert(static_cast<int>(rect->worldCenter().x));
    }
    EXPECT_EQ(columns.size(), tiles.size()) << "every tile of the tier has a place of its own";
    // The last tile is on top of nothing: a tap on it selects its car.
    std::string why;
    // The copies share the template's name, so the tap goes by object rather than by path.
    EXPECT_TRUE(engine::EventSystem::Tap(tiles.back()->selectButton->gameObject(), &why)) << why;
    game.Seconds(1.0);
    EXPECT_EQ(dealership->carPurchaseOptionsDictionary[CarTiers::Tier1].back()->selectedImage->activeSelf(),
              true);

    const MenuSprites& sprites = *MenuSprites::Instance;
    ASSERT_TRUE(refs.categoryOptionsHolder->activeInHierarchy()) << "tier 1 offers the class selector";
    // Amateur is the class chosen on entry, so its button carries the selected look. The tap on
    // rookie below must swap the two, which needs both buttons updated and not just the tapped
    // one.
    EXPECT_EQ(refs.amateurButton->spriteState.pressedSprite, sprites.selectedButtonPressedSprite);
    EXPECT_EQ(refs.rookieButton->spriteState.pressedSprite, sprites.unselectedButtonPressedSprite);
    game.Tap(refs.rookieButton->gameObject());
    game.Seconds(1.0);
    EXPECT_EQ(refs.rookieButtonImage->sprite, sprites.selectedButtonSprite);
    EXPECT_EQ(refs.rookieButton->spriteState.pressedSprite, sprites.selectedButtonPressedSprite);
    EXPECT_EQ(refs.amateurButton->spriteState.pressedSprite, sprites.unselectedButtonPressedSprite);
}

TEST(GarageScreens, TheUpgradesScreenShowsItsStatsSectionAndEveryNitroPositionHasItsStageImage)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    MenuCarPurchaseUpgrades* upgrades = game.Menus().carPurchaseUpgradesMenu;
    game.Menus().ShowUpgradesMenu();
    game.Seconds(1.5);
    CarPurchaseUI* stats = upgrades->carPurchaseUIElements;
    ASSERT_NE(stats, nullptr);
    ASSERT_TRUE(stats->IsLoaded());
    StatsSectionRefs& section = *stats->referenceScript;
    EXPECT_TRUE(section.statsSectionTitle->gameObject()->activeInHierarchy()) << "the header is on screen";
    EXPECT_FALSE(section.statsSectionTitle->text().empty());
    EXPECT_TRUE(section.carStats.front()->gameObject()->activeInHierarchy());

    const MenuSprites& sprites = *MenuSprites::Instance;
    // The highest index read below is 2 + 5 = 7, so eight sprites are the least that keeps the
    // loop inside the list.
    ASSERT_GE(sprites.stageSprites.size(), 8u) << "five stages, then the three nitro positions";
    UpgradePanel* middle = upgrades->referenceScript->upgradePanels.at(1);
    for (int stage = 0; stage < 3; ++stage)
    {
        middle->SetUpPanel(UpgradePurchaseType::Nitro, stage, 0, UpgradePanel::PanelSetting::Locked);
        // This check stands apart from the next because two empty names would also compare equal.
        // Positions 0, 1 and 2 map to sprites 5, 6 and 7.
        EXPECT_FALSE(middle->stageImage->sprite.empty()) << "nitro position " << stage;
        EXPECT_EQ(middle->stageImage->sprite, sprites.stageSprites[static_cast<std::size_t>(stage + 5)]);
    }

    // The section reference is used again after the screen has gone, so the test relies on the
    // layout being hidden and kept, not destroyed.
    game.Menus().ClearToMainMenu();
    game.Frames(2);
    EXPECT_FALSE(section.statsSectionTitle->gameObject()->activeInHierarchy())
        << "the section leaves with the screen";
}
