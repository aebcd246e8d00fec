/*
 * Drives the car purchase menu as a player would and checks what it shows, sells and equips. The
 * fixture builds a GarageScene, attaches a stats section to the menu, opens it and waits until its
 * reference script is there. Tests then open a tier, press tiles or buttons and wait for the
 * transition before they look. Results are read from three places that must agree: the menu's
 * objects, SaveData and the roster's current car.
 */
#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/NMenu/MenuComponents/CarPurchaseOption.h"
#include "game/Scripts/NMenu/MenuComponents/PurchaseButton.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseCars.h"
#include "game/Scripts/NMenu/ReferenceScripts/CarPurchaseMenuRefs.h"

namespace
{
class Dealership : public ::testing::Test
{
protected:
    // The order matters: the stats section and the progress tier are in place before the menu
    // opens, and frames must run before referenceScript can be read. A fatal failure here makes
    // GoogleTest skip the test body, so the tests use these pointers without checking them again.
    void SetUp() override
    {
        ASSERT_NE(garage.roster, nullptr);
        current = garage.roster->playerCurrentCar;
        ASSERT_NE(current, nullptr);
        menu = garage.scene.manager->carPurchaseMenu;
        menu->carPurchaseUIElements = GarageScene::AddStatsSection(menu->gameObject());
        SaveData::SetGameProgressTier(0);
        garage.scene.manager->ShowCarPurchaseMenu();
        garage.scene.Frames(4);
        ASSERT_NE(menu->referenceScript, nullptr);
        refs = menu->referenceScript;
    }
    // A tier button, then time for the dip to black and back.
    void OpenTier(engine::Button* _tierButton)
    {
        ASSERT_TRUE(_tierButton->Press());
        garage.scene.Seconds(1.0);
    }
    // Returns the first tile of the tier whose selection image is switched on, or null when none
    // is. activeSelf looks at the image's own switch, not at whether its parents are visible.
    CarPurchaseOption* Selected(CarTiers _tier) const
    {
        for (CarPurchaseOption* tile : menu->carPurchaseOptionsDictionary[_tier])
            if (tile->selectedImage != nullptr && tile->selectedImage->activeSelf())
                return tile;
        return nullptr;
    }
    static bool Shown(engine::GameObject* _object)
    {
        // An active object under a hidden parent counts as not shown, and so does a null pointer.
        return _object != nullptr && _object->activeInHierarchy();
    }

    GarageScene garage;
    Car* current = nullptr;
    MenuCarPurchaseCars* menu = nullptr;
    CarPurchaseMenuRefs* refs = nullptr;
};
} // namespace

TEST_F(Dealership, EveryTierHasItsTilesAndShowsTheTierTabs)
{
    for (CarTiers tier :
         {CarTiers::Tier1, CarTiers::Tier2, CarTiers::Tier3, CarTiers::Tier4, CarTiers::Tier5})
        EXPECT_EQ(menu->carPurchaseOptionsDictionary[tier].size(),
                  garage.roster->userPlayableCars[tier][CarCategory::Amateur].size());
    // No tier has been pressed yet, so the tier tabs are up and the car bar is still hidden.
    EXPECT_TRUE(Shown(refs->tiersBottomBar));
    EXPECT_FALSE(Shown(refs->carsBottomBar));
}

TEST_F(Dealership, AnotherTierSelectsItsFirstTileAndGatesItByProgressTier)
{
    // The current car must be in another tier; otherwise the selected tile could be the current
    // car's instead of the first.
    ASSERT_NE(static_cast<int>(CarTiers::Tier2), SaveData::CurrentCarTier());
    OpenTier(refs->tier2Button);
    EXPECT_TRUE(Shown(refs->carsBottomBar));
    CarPurchaseOption* first = menu->carPurchaseOptionsDictionary[CarTiers::Tier2].front();
    EXPECT_EQ(Selected(CarTiers::Tier2), first);
    // An owned car would be a different case, so this makes progress the reason for the hidden
    // purchase buttons.
    ASSERT_FALSE(first->carData->saveData->IsBought());
    // A Tier 2 car is not for sale before the player's progress reaches Tier 2.
    EXPECT_FALSE(Shown(refs->purchaseButtonsHolderGO));
    EXPECT_TRUE(Shown(refs->testDriveButton->gameObject()));
}

TEST_F(Dealership, TheCurrentCarsTierSelectsTheCurrentCarWithNoButtons)
{
    ASSERT_EQ(SaveData::CurrentCarTier(), static_cast<int>(CarTiers::Tier1));
    OpenTier(refs->tier1Button);
    CarPurchaseOption* selected = Selected(CarTiers::Tier1);
    ASSERT_NE(selected, nullptr);
    // The selection follows the car the player drives, not simply the first tile as in a tier
    // without it.
    EXPECT_EQ(selected->carData->carType, current->carType);
    EXPECT_FALSE(Shown(refs->purchaseButtonsHolderGO));
    EXPECT_FALSE(Shown(refs->equipButton->gameObject()));
    EXPECT_FALSE(Shown(refs->testDriveButton->gameObject()));
}

TEST_F(Dealership, BuyingWithCoinsOwnsAndEquipsTheCarShown)
{
    OpenTier(refs->tier1Button);
    CarPurchaseOption* target = nullptr;
    // Picks the last tile whose car is not yet bought.
    for (CarPurchaseOption* tile : menu->carPurchaseOptionsDictionary[CarTiers::Tier1])
        if (!tile->carData->saveData->IsBought())
            target = tile;
    ASSERT_NE(target, nullptr);
    target->selectButton->Press();
    garage.scene.Seconds(1.0);
    ASSERT_TRUE(Shown(refs->purchaseButtonsHolderGO));
    Car* car = target->carData;
    // The wallet holds exactly the price, so ending at 0 shows that the full price was taken once.
    SaveData::SetCoins(car->baseCurrencyPurchasePrice);
    ASSERT_TRUE(refs->baseCurrencyPurchaseButton->buttonComponent->Press());
    EXPECT_EQ(SaveData::Coins(), 0);
    EXPECT_TRUE(car->saveData->IsBought());
    // Buying also equips, with no press on the equip button.
    EXPECT_EQ(garage.roster->playerCurrentCar, car);
    EXPECT_EQ(car->saveData->EngineUpgradeTier(), -1);
    EXPECT_FALSE(Shown(refs->purchaseButtonsHolderGO));
}

TEST_F(Dealership, ABoughtCarIsEquippedOnlyWhenEquipIsPressed)
{
    OpenTier(refs->tier1Button);
    CarPurchaseOption* other = nullptr;
    for (CarPurchaseOption* tile : menu->carPurchaseOptionsDictionary[CarTiers::Tier1])
        if (tile->carData->carType != current->carType)
            other = tile;
    ASSERT_NE(other, nullptr);
    // Ownership is set directly in the save data, because buying through the menu would equip the
    // car as well.
    other->carData->saveData->SetIsBought(true);
    other->selectButton->Press();
    garage.scene.Seconds(1.0);
    ASSERT_TRUE(Shown(refs->equipButton->gameObject()));
    // Pressing the tile only selects the car; the current one stays until equip is pressed.
    EXPECT_EQ(garage.roster->playerCurrentCar, current);
    refs->equipButton->Press();
    EXPECT_EQ(garage.roster->playerCurrentCar, other->carData);
}
