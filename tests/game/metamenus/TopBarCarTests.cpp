// The top bar's car area follows the current car: an equip shows the new car, an upgrade its new rating.
#include <gtest/gtest.h>

#include "MetaMenuGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarUpgradeData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Cars/GlobalCarData.h"
#include "game/Scripts/Cars/UpgradePurchaseType.h"
#include "game/Scripts/NMenu/MenuComponents/CarTierMenuItem.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/ReferenceScripts/TopInfoBarRefs.h"

TEST(TopBarCar, AnEquippedCarReplacesTheFirstCarAndAnUpgradeRaisesItsRating)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    // Taken only after the boot has succeeded, since the reference is bound by dereferencing the
    // static instance.
    CarsManager& roster = *CarsManager::Instance;
    TopInfoBarRefs* bar = game.Menus().topInfoBar->referenceScript;
    ASSERT_NE(bar, nullptr);
    Car* first = roster.playerCurrentCar;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(bar->carNameText->text(), roster.globalCarData->GetCarFullName(first->carType));

    Car* other = nullptr;
    // Looks in the first car's own tier and category for a different car type. Save data is
    // required because the purchase below is written through it. The loop does not stop at a
    // match, so the last suitable car is used.
    for (Car* car : roster.userPlayableCars[first->tier][first->category])
        if (car->carType != first->carType && car->saveData)
            other = car;
    ASSERT_NE(other, nullptr);
    other->saveData->SetIsBought(true);
    // No frame runs between the equip and the checks, so the bar must have taken the new name by
    // the time EquipCar returns.
    roster.EquipCar(other);
    EXPECT_EQ(bar->carNameText->text(), roster.globalCarData->GetCarFullName(other->carType));
    EXPECT_TRUE(bar->carInfoArea->activeInHierarchy());

    const int before = other->upgradedTierRating;
    // Both cars come from the same tier, so this one upgrade data serves the upgrade of the second
    // car here and that of the first car at the end.
    const CarUpgradeData* upgrades = roster.GetCarUpgradeData(other->tier);
    ASSERT_NE(upgrades, nullptr);
    other->UpgradeCar(upgrades->GetUpgradeListFromType(UpgradePurchaseType::Engine),
                      UpgradePurchaseType::Engine);
    // Without a real change of rating the text check below would pass even if the bar had never
    // refreshed, so the test stops here if the rating stayed the same.
    ASSERT_NE(other->upgradedTierRating, before) << "the first engine stage changes the rating";
    EXPECT_EQ(bar->currentCarTierItem->tierRatingText->text(),
              engine::TextFormat::Format("{0:N0}", other->upgradedTierRating));

    // An upgrade fitted to a car that is not the current one leaves the badge alone.
    first->UpgradeCar(upgrades->GetUpgradeListFromType(UpgradePurchaseType::Engine),
                      UpgradePurchaseType::Engine);
    // The expected text is still built from the equipped car's rating, which the upgrade of the
    // first car must not replace.
    EXPECT_EQ(bar->currentCarTierItem->tierRatingText->text(),
              engine::TextFormat::Format("{0:N0}", other->upgradedTierRating));
}
