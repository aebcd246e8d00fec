/*
 * Follows a price from the affordability helpers up to the purchase button, and checks the sprite
 * look-ups and the tier badge that dress such values for display. Most tests build a
 * MenuComponentsScene, write the balances they need into SaveData, act, and read the same balances
 * back. The balances and the Instance pointers are static, so a test sets what it depends on
 * instead of trusting what an earlier one left. Purchases report through callbacks, which the
 * tests collect in order to tell an accepted purchase from a refused one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuComponentsScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/NitroManager.h"
#include "game/Scripts/Helpers/MiscHelper.h"
#include "game/Scripts/Helpers/PurchaseHelper.h"
#include "game/Scripts/NMenu/MenuComponents/CarTierMenuItem.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"
#include "game/Scripts/NMenu/MenuComponents/PurchaseButton.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuFuelPurchase.h"

// The gem and energy rows sit right on the boundary. 5 gems pay a cost of 5 and leave 0, while 4
// gems are refused and stay at 4, so an exact balance is enough and a refusal must not write
// anything.
TEST(MiscHelper, TryAndBuySpendsOnlyWhatIsAffordable)
{
    MenuComponentsScene scene;
    struct Case
    {
        AffordCheckType type;
        int balance;
        int cost;
        bool bought;
        int left;
    };
    const std::vector<Case> cases = {
        {AffordCheckType::Coins, 500, 400, true, 100}, {AffordCheckType::Coins, 300, 400, false, 300},
        {AffordCheckType::Gems, 5, 5, true, 0},        {AffordCheckType::Gems, 4, 5, false, 4},
        {AffordCheckType::Energy, 3, 3, true, 0},      {AffordCheckType::Energy, 2, 3, false, 2},
    };
    for (const Case& c : cases)
    {
        // Picks the setter and getter of the balance under test, so one loop body serves all three
        // currencies. A type other than Coins or Gems falls through to Energy, so a row for a new
        // currency needs its own branch here.
        auto set = c.type == AffordCheckType::Coins  ? &SaveData::SetCoins
                   : c.type == AffordCheckType::Gems ? &SaveData::SetGems
                                                     : &SaveData::SetEnergy;
        auto get = c.type == AffordCheckType::Coins  ? &SaveData::Coins
                   : c.type == AffordCheckType::Gems ? &SaveData::Gems
                                                     : &SaveData::Energy;
        set(c.balance);
        EXPECT_EQ(MiscHelper::TryAndBuy(c.type, c.cost), c.bought) << c.balance << " " << c.cost;
        EXPECT_EQ(get(), c.left) << c.balance << " " << c.cost;
    }
    // A value outside the enum is refused even at a cost of 0, so an unknown type is never taken
    // for a free purchase.
    EXPECT_FALSE(MiscHelper::CanAfford(static_cast<AffordCheckType>(7), 0));
    EXPECT_FALSE(MiscHelper::TryAndBuy(static_cast<AffordCheckType>(7), 0));
}

// Both attempts fail for lack of funds and differ only in the side effect. The coin attempt goes
// first because it has to find the stack still empty afterwards.
TEST(MiscHelper, AFuelShortageOpensTheFuelMenuAndACoinShortageDoesNot)
{
    MenuComponentsScene scene;
    SaveData::SetCoins(10);
    EXPECT_FALSE(MiscHelper::TryAndBuy(AffordCheckType::Coins, 400));
    EXPECT_TRUE(scene.manager->MenuStack().empty());
    SaveData::SetEnergy(2);
    EXPECT_FALSE(MiscHelper::TryAndBuy(AffordCheckType::Energy, 3));
    // This has to be fatal, because back() may not be called on an empty stack.
    ASSERT_EQ(scene.manager->MenuStack().size(), 1u);
    EXPECT_EQ(scene.manager->MenuStack().back(), scene.manager->fuelPurchaseMenu);
}

TEST(MiscHelper, RimSizeLabels)
{
    // Indices past either end, here 4 and -1, fall back to the small label instead of failing.
    const std::vector<std::pair<int, std::string>> rims = {{0, "RimsSmall"}, {1, "RimsMedium"},
                                                           {2, "RimsLarge"}, {3, "RimsExtraLarge"},
                                                           {4, "RimsSmall"}, {-1, "RimsSmall"}};
    for (const auto& [index, label] : rims)
        EXPECT_EQ(MiscHelper::RimSizeIndexToLogString(index), label);
}

// Coins go 1000 - 300 - 100 = 600 and gems 20 - 7 = 13. The fuel purchase reports success to its
// callback but leaves the 5 energy alone.
TEST(PurchaseHelper, BuyItemChargesTheRightBalanceAndNeverFuel)
{
    MenuComponentsScene scene;
    SaveData::SetCoins(1000);
    SaveData::SetGems(20);
    SaveData::SetEnergy(5);
    std::vector<bool> told;
    auto record = [&](bool _ok) { told.push_back(_ok); };
    PurchaseHelper::BuyItem(CurrencyType::BaseCurrency, 300, record);
    PurchaseHelper::BuyItem(CurrencyType::PremiumCurrency, 7, record);
    PurchaseHelper::BuyItem(CurrencyType::Fuel, 3, record);
    // An empty callback is accepted. The 100 coins are still charged, and the list of answers
    // stays at three entries.
    PurchaseHelper::BuyItem(CurrencyType::BaseCurrency, 100, {});
    EXPECT_EQ(SaveData::Coins(), 600);
    EXPECT_EQ(SaveData::Gems(), 13);
    EXPECT_EQ(SaveData::Energy(), 5);
    EXPECT_EQ(told, (std::vector<bool>{true, true, true}));
    // 600 is exactly the coins left at this point and far more than the 5 energy, so the check can
    // only pass by reading coins.
    EXPECT_TRUE(PurchaseHelper::CanAfford(CurrencyType::Fuel, 600)) << "fuel is tested against coins";
    EXPECT_FALSE(PurchaseHelper::CanAfford(CurrencyType::PremiumCurrency, 14));
}

namespace
{
// A purchase button with the widgets it writes to, hung under a given parent. The pointers are
// plain references into the scene, which has to outlive this struct.
struct PriceButton
{
    explicit PriceButton(engine::GameObject* _parent)
    {
        object = engine::GameObject::Create("Buy", _parent->transform());
        button = object->AddComponent<engine::Button>();
        purchase = object->AddComponent<PurchaseButton>();
        purchase->priceText =
            engine::GameObject::Create("Price", object->transform())->AddComponent<engine::Text>();
        purchase->currencyImage =
            engine::GameObject::Create("Currency", object->transform())->AddComponent<engine::Image>();
        // The callback captures this, so a PriceButton must not be copied or moved while its
        // button can still be pressed.
        purchase->onPurchaseComplete = [this](bool _ok) { results.push_back(_ok); };
    }
    engine::GameObject* object = nullptr;
    engine::Button* button = nullptr;
    PurchaseButton* purchase = nullptr;
    std::vector<bool> results;
};
} // namespace

TEST(PurchaseButton, ShowsItsPriceAndCurrencyAndChargesOnClick)
{
    MenuComponentsScene scene;
    PriceButton b(scene.root);
    b.purchase->InitButton(CurrencyType::BaseCurrency, 12500);
    EXPECT_EQ(b.purchase->priceText->text(), "12,500");
    EXPECT_EQ(b.purchase->currencyImage->sprite, "coin");
    EXPECT_EQ(b.purchase->buttonComponent, b.button);

    SaveData::SetCoins(20000);
    // 20000 - 12500 leaves 7500, which no longer covers a second purchase. Press() returns true
    // both times, so its result says nothing about whether the purchase went through. That answer
    // arrives in results.
    ASSERT_TRUE(b.button->Press());
    EXPECT_EQ(SaveData::Coins(), 7500);
    ASSERT_TRUE(b.button->Press());
    EXPECT_EQ(SaveData::Coins(), 7500) << "a refused purchase charges nothing";
    EXPECT_EQ(b.results, (std::vector<bool>{true, false}));

    // A new set-up replaces the old click: one press charges once, in gems.
    b.purchase->InitButton(CurrencyType::PremiumCurrency, 0);
    EXPECT_EQ(b.purchase->currencyImage->sprite, "gem");
    // No gems against a price of 0 still passes. Had the old click handler survived, this press
    // would have added two results instead of one.
    SaveData::SetGems(0);
    ASSERT_TRUE(b.button->Press());
    EXPECT_EQ(b.results.back(), true) << "a price of 0 is always affordable";
    EXPECT_EQ(b.results.size(), 3u);
    EXPECT_EQ(SaveData::Coins(), 7500);
}

// Showing the object again refreshes the label from the last set-up. After InitWithNoPrice that
// must keep the word and not turn it into a number, and after InitButton it must bring the price
// back over whatever text was there.
TEST(PurchaseButton, NoPriceSurvivesBeingHiddenAndShownAndAPriceIsRewritten)
{
    MenuComponentsScene scene;
    PriceButton b(scene.root);
    b.purchase->InitWithNoPrice(CurrencyType::PremiumCurrency);
    EXPECT_EQ(b.purchase->priceText->text(), "Purchase");
    b.object->SetActive(false);
    b.object->SetActive(true);
    EXPECT_EQ(b.purchase->priceText->text(), "Purchase");

    b.purchase->InitButton(CurrencyType::BaseCurrency, 1500);
    b.purchase->priceText->SetText("stale");
    b.object->SetActive(false);
    b.object->SetActive(true);
    EXPECT_EQ(b.purchase->priceText->text(), "1,500");
}

TEST(MenuSprites, LookUps)
{
    MenuComponentsScene scene;
    MenuSprites& s = *scene.sprites;
    EXPECT_EQ(MenuSprites::Instance, &s);
    // Two car types may share one icon, so an icon does not identify a car.
    EXPECT_EQ(s.GetCarIconFromType(CarType::ToyodaGTX), s.GetCarIconFromType(CarType::ToyodaSuper));
    EXPECT_EQ(s.GetCarIconFromType(CarType::KohenzigAgro), "icon14");
    EXPECT_EQ(s.GetCarIconFromType(CarType::MercedasCAL), "icon11");
    EXPECT_EQ(s.GetSpriteForTier(CarTiers::Tier2), "tierB");
    EXPECT_EQ(s.GetSpriteForTier(CarTiers::Tier5), "tierA");
    EXPECT_EQ(s.GetCurrencySpriteForType(CurrencyType::Fuel), "coin");
    // The lists are damaged only at the end, since the look-ups above need them whole.
    s.carIcons.resize(3);
    EXPECT_EQ(s.GetCarIconFromType(CarType::KohenzigAgro), "") << "a short list reads as no sprite";
    s.tierSprites.clear();
    EXPECT_EQ(s.GetSpriteForTier(CarTiers::Tier1), "");
}

TEST(CarTierMenuItem, RatingReadsFiveHigherOnlyWithUnlimitedNitroWhenAsked)
{
    MenuComponentsScene scene;
    auto* badge = scene.root->AddComponent<CarTierMenuItem>();
    badge->tierText =
        engine::GameObject::Create("Tier", scene.root->transform())->AddComponent<engine::Text>();
    badge->tierRatingText =
        engine::GameObject::Create("Rating", scene.root->transform())->AddComponent<engine::Text>();
    badge->tierImage =
        engine::GameObject::Create("Image", scene.root->transform())->AddComponent<engine::Image>();
    auto* nitro = scene.root->AddComponent<NitroManager>();
    // The flag set further down counts only if this component is the registered Instance.
    ASSERT_EQ(NitroManager::Instance, nitro);

    // The last argument asks for the nitro bonus, but nitro is not active yet, so 1234 is shown
    // unchanged. With both conditions met it becomes 1234 + 5 = 1239, and dropping either one
    // gives 1234 again.
    badge->UpdateTierText(CarTiers::Tier3, 1234, true);
    EXPECT_EQ(badge->tierText->text(), "T3");
    EXPECT_EQ(badge->tierImage->sprite, "tierC");
    EXPECT_EQ(badge->tierRatingText->text(), "1,234");
    nitro->UnlimitedNitroActive = true;
    badge->UpdateRatingText(1234, true);
    EXPECT_EQ(badge->tierRatingText->text(), "1,239");
    badge->UpdateRatingText(1234, false);
    EXPECT_EQ(badge->tierRatingText->text(), "1,234");
    badge->ToggleTextColour(true);
    EXPECT_EQ(badge->tierRatingText->color, engine::Color::green());
    badge->ToggleTextColour(false);
    EXPECT_EQ(badge->tierRatingText->color, engine::Color::black());
}
