/*
 * Tests the popup that offers a whole car to a player who wants its stock rims. The scene supplies
 * a popup and two unowned cars; each showing passes a car type and an action to run after a
 * purchase. The tests check that a purchase applies to the latest showing alone and that a
 * shortage buys nothing. Frames must run after the first showing, before the popup's reference
 * script is used.
 */
#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/NMenu/MenuComponents/PurchaseButton.h"
#include "game/Scripts/NMenu/MenuComponents/StockRimsPopup.h"
#include "game/Scripts/NMenu/ReferenceScripts/StockRimsPopupRefs.h"

namespace
{
// Two Amateur cars the player does not own, from different tiers.
struct StockRimsScene
{
    StockRimsScene()
    {
        popup = engine::GameObject::Create("StockRims")->AddComponent<StockRimsPopup>();
        popup->menuPrefab.assetGUID = "StockRims";
        popup->menuPrefab.runtimeKey = "Prefabs/Menus/StockRims.prefab.json";
        // The last Tier 1 car and the first Tier 3 car, both forced to unowned so that the result
        // does not depend on the save data's defaults.
        carA = garage.roster->userPlayableCars[CarTiers::Tier1][CarCategory::Amateur].back();
        carB = garage.roster->userPlayableCars[CarTiers::Tier3][CarCategory::Amateur].front();
        carA->saveData->SetIsBought(false);
        carB->saveData->SetIsBought(false);
    }
    GarageScene garage;
    StockRimsPopup* popup = nullptr;
    Car* carA = nullptr;
    Car* carB = nullptr;
};
} // namespace

TEST(StockRimsPopup, OnlyTheLastShowingsCarIsBoughtAndOnlyItsActionRuns)
{
    StockRimsScene s;
    int actionsA = 0;
    int actionsB = 0;
    s.popup->ShowStockRimsPopup(s.carA->carType, [&] { ++actionsA; });
    s.garage.scene.Frames();
    ASSERT_NE(s.popup->referenceScript, nullptr);
    StockRimsPopupRefs* r = s.popup->referenceScript;
    EXPECT_TRUE(r->menuObject->activeSelf());
    // Closed without buying, so the first action must never run, not even when the second car is
    // bought.
    r->closeButton->Press();
    EXPECT_FALSE(r->menuObject->activeSelf());

    // No frames are needed this time: the layout is already loaded and the price is set at once.
    s.popup->ShowStockRimsPopup(s.carB->carType, [&] { ++actionsB; });
    // The coin price even above the player's progress tier.
    EXPECT_EQ(s.popup->carPrice, s.carB->baseCurrencyPurchasePrice);
    EXPECT_NE(r->descriptionText->text().find("Purchase the car to get the rims"), std::string::npos);
    // Exactly the price, so a balance of 0 proves a single charge.
    SaveData::SetCoins(s.carB->baseCurrencyPurchasePrice);
    ASSERT_TRUE(r->purchaseButton->buttonComponent->Press());
    EXPECT_EQ(SaveData::Coins(), 0);
    EXPECT_TRUE(s.carB->saveData->IsBought());
    EXPECT_FALSE(s.carA->saveData->IsBought());
    EXPECT_EQ(actionsA, 0);
    EXPECT_EQ(actionsB, 1);
    EXPECT_FALSE(r->menuObject->activeSelf());
}

TEST(StockRimsPopup, AShortageClosesThePopupAndBuysNothing)
{
    StockRimsScene s;
    int actions = 0;
    s.popup->ShowStockRimsPopup(s.carB->carType, [&] { ++actions; });
    s.garage.scene.Frames();
    StockRimsPopupRefs* r = s.popup->referenceScript;
    ASSERT_NE(r, nullptr);
    // One coin short. Unlike the delivery popup, which stays open on a shortage, this one closes.
    SaveData::SetCoins(s.carB->baseCurrencyPurchasePrice - 1);
    r->purchaseButton->buttonComponent->Press();
    EXPECT_FALSE(s.carB->saveData->IsBought());
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(r->menuObject->activeSelf());
}
