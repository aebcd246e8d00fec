/*
 * Checks when notification badges appear, what they count and how their dismissed flags are saved.
 * BadgeScene supplies a roster and the main menu's badge objects; a test links its own cars or
 * price table into the roster, sets the balance and reads the badge back through Count. A refresh
 * comes from a balance change once OnAwake has run, or from a direct UpdateNotifications call. The
 * flags are stored as a list of 14 booleans when the application loses focus, and LoadBools reads
 * them back.
 */
#include <vector>

#include <gtest/gtest.h>

#include "MenuComponentsScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarUpgradeData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"
#include "game/Scripts/NMenu/MenuComponents/NotificationsManager.h"
#include "game/Scripts/NMenu/ReferenceScripts/CarPurchaseMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"

namespace
{
// The badge manager with the main menu's four badges and a roster it can look at.
struct BadgeScene
{
    BadgeScene()
    {
        // Badges do not change before this tutorial step, so the scene starts at it; a test about
        // an earlier step sets its own value.
        TutorialManager::CurrentTutorialStep = TutorialStep::LadderRaceButtonClicked;
        cars = scene.root->AddComponent<CarsManager>();
        CarsManager::Instance = cars;
        menu = scene.root->AddComponent<MainMenuRefs>();
        Badge(menu->carsNotification, menu->carsNotificationText, "cars");
        Badge(menu->upgradesNotification, menu->upgradesNotificationText, "upgrades");
        Badge(menu->cosmeticsNotification, menu->cosmeticsNotificationText, "cosmetics");
        Badge(menu->missionsNotification, menu->missionsNotificationText, "missions");
        badges = scene.root->AddComponent<NotificationsManager>();
        badges->mainMenuRefs = menu;
    }
    // Taking the pointers by reference lets it fill the MainMenuRefs fields directly. The badge
    // starts hidden, so a count other than -1 means that the manager switched it on.
    void Badge(engine::GameObject*& _badge, engine::Text*& _text, const char* _name)
    {
        _badge = engine::GameObject::Create(_name, scene.root->transform());
        _badge->SetActive(false);
        _text = engine::GameObject::Create("text", _badge->transform())->AddComponent<engine::Text>();
    }
    // -1 while the badge is hidden, else its count.
    static int Count(engine::GameObject* _badge, engine::Text* _text)
    {
        // std::stoi throws when the text does not start with a number, so a badge shown without a
        // count fails the test.
        return _badge->activeSelf() ? std::stoi(_text->text()) : -1;
    }
    int CarsBadge() const { return Count(menu->carsNotification, menu->carsNotificationText); }
    int UpgradesBadge() const { return Count(menu->upgradesNotification, menu->upgradesNotificationText); }

    MenuComponentsScene scene;
    CarsManager* cars = nullptr;
    MainMenuRefs* menu = nullptr;
    NotificationsManager* badges = nullptr;
};
} // namespace

TEST(NotificationsManager, ACarTierBadgeIsDismissedReArmedAndBackWithTheBalance)
{
    BadgeScene b;
    Car car;
    car.carType = CarType::BWMM2;
    car.tier = CarTiers::Tier2;
    car.baseCurrencyPurchasePrice = 400;
    car.premiumCurrencyPurchasePrice = 1000;
    car.InitialiseSaveData();
    // The roster is keyed by tier and then by category, and holds plain pointers; the car itself
    // lives on this test's stack.
    b.cars->userPlayableCars[CarTiers::Tier2][CarCategory::Amateur] = {&car};
    SaveData::SetGameProgressTier(static_cast<int>(CarTiers::Tier2));

    TutorialManager::CurrentTutorialStep = static_cast<TutorialStep>(27);
    b.badges->OnAwake();
    // 500 coins would cover the 400-coin car, so the tutorial step is what holds the badge back.
    SaveData::SetCoins(500);
    EXPECT_EQ(b.CarsBadge(), -1) << "nothing changes before the ladder race button";
    TutorialManager::CurrentTutorialStep = TutorialStep::LadderRaceButtonClicked;
    SaveData::SetCoins(500);
    EXPECT_EQ(b.CarsBadge(), 1);

    // Opening the tier-2 tab dismisses it.
    b.badges->tier2Dismissed = true;
    b.badges->UpdateNotifications(NotificationsManager::NotificationType::Cars);
    EXPECT_EQ(b.CarsBadge(), -1);
    // 300 is below the price of 400, which clears the dismissal. At exactly 400 the car counts as
    // affordable, and the badge returns.
    SaveData::SetCoins(300);
    EXPECT_FALSE(b.badges->tier2Dismissed) << "no longer affordable: re-armed";
    SaveData::SetCoins(400);
    EXPECT_EQ(b.CarsBadge(), 1);

    car.saveData->SetIsBought(true);
    b.badges->UpdateNotifications(NotificationsManager::NotificationType::Cars);
    EXPECT_EQ(b.CarsBadge(), -1) << "a bought car is not offered";
    // Undone first so that the tier alone decides the next check: the car is tier 2 while progress
    // drops to tier 1.
    car.saveData->SetIsBought(false);
    SaveData::SetGameProgressTier(static_cast<int>(CarTiers::Tier1));
    b.badges->UpdateNotifications(NotificationsManager::NotificationType::Cars);
    EXPECT_EQ(b.CarsBadge(), -1) << "a tier beyond the player's progress is not offered";
}

TEST(NotificationsManager, UpgradeKindsPastTheirLastBadgeStageNeverBadge)
{
    BadgeScene b;
    CarUpgradeData table;
    // Six stages at 100 coins leave an affordable next entry even at engine tier 4 (index 5) and
    // nitro tier 1 (index 2). The absent badge then comes from the stage limit, not from the price
    // or the end of the list.
    for (int i = 0; i < 6; ++i)
    {
        table.engineUpgradeTierAdditionAmounts.emplace_back();
        table.engineUpgradeTierAdditionAmounts.back().baseCurrencyPrice = 100;
        table.nitroUpgradeTierAdditionAmounts.emplace_back();
        table.nitroUpgradeTierAdditionAmounts.back().baseCurrencyPrice = 100;
    }
    b.cars->globalCarUpgradeData = &table;
    Car car;
    car.carType = CarType::Apex500;
    car.InitialiseSaveData();
    b.cars->playerCurrentCar = &car;
    SaveData::SetCoins(1000);
    car.saveData->SetEngineUpgradeTier(4);
    car.saveData->SetNitroUpgradeTier(1);
    b.badges->enginesDismissed = true;
    b.badges->UpdateNotifications(NotificationsManager::NotificationType::Upgrades);
    EXPECT_EQ(b.UpgradesBadge(), -1);
    EXPECT_TRUE(b.badges->enginesDismissed) << "a kind past its last badge stage keeps its flag";

    b.badges->enginesDismissed = false;
    // One tier lower, both kinds are within their limits: the next engine and nitro stages cost
    // 100 each against 1000 coins, which makes the count 2.
    car.saveData->SetEngineUpgradeTier(3);
    car.saveData->SetNitroUpgradeTier(0);
    b.badges->UpdateNotifications(NotificationsManager::NotificationType::Upgrades);
    EXPECT_EQ(b.UpgradesBadge(), 2) << "kinds with no stages to buy count nothing";
}

namespace
{
// Stands in for the scene root: commits at focus loss, at the default execution order.
class CommitAtFocusLoss : public engine::Behaviour
{
public:
    std::string committed;

protected:
    void OnApplicationFocus(bool _hasFocus) override
    {
        // Captures the store as it stands when this component gets its turn; anything written
        // later in the same focus change is missed.
        if (!_hasFocus)
            committed = engine::PreferenceStore::GetString("NotificationTrackers", "?");
    }
};
} // namespace

TEST(NotificationsManager, DismissalsAreInTheStoreBeforeTheSceneRootCommitsAtFocusLoss)
{
    MenuComponentsScene scene;
    // The root exists first, so creation order alone would call it first.
    auto* root = scene.root->AddComponent<CommitAtFocusLoss>();
    auto* badges = engine::GameObject::Create("Badges")->AddComponent<NotificationsManager>();
    badges->OnAwake();
    badges->tier3Dismissed = true;
    // Runs a frame with both components in place before the focus message is sent.
    scene.host.Frames(1);
    engine::Engine::SendApplicationFocus(false);
    // The two fallbacks differ, so a missing key compares "?" with "!" and fails instead of
    // passing on equal defaults.
    EXPECT_EQ(root->committed, engine::PreferenceStore::GetString("NotificationTrackers", "!"));
    std::vector<bool> expected(14, false);
    // Index 2 holds the flag for tier 3.
    expected[2] = true;
    EXPECT_EQ(SaveData::NotificationTrackers(), expected);
}

TEST(NotificationsManager, FlagsAreSavedOnFocusLossAndAShortSavedListIsReplaced)
{
    BadgeScene b;
    // Two entries where 14 are expected: the list is not used in part, so the true saved for tier
    // 1 is dropped and a full-length list takes its place.
    SaveData::SetNotificationTrackers({true, false});
    b.badges->OnAwake();
    EXPECT_FALSE(b.badges->tier1Dismissed);
    EXPECT_EQ(SaveData::NotificationTrackers().size(), 14u);

    b.badges->tier3Dismissed = true;
    b.badges->tyresDismissed = true;
    engine::Engine::SendApplicationFocus(false);
    std::vector<bool> expected(14, false);
    expected[2] = true;
    expected[13] = true;
    EXPECT_EQ(SaveData::NotificationTrackers(), expected);

    // Cleared in memory after the save, so the true values checked below have to come from the
    // stored list.
    b.badges->tier3Dismissed = false;
    b.badges->tyresDismissed = false;
    b.badges->LoadBools();
    EXPECT_TRUE(b.badges->tier3Dismissed);
    EXPECT_TRUE(b.badges->tyresDismissed);
    EXPECT_FALSE(b.badges->rimsDismissed);
}

TEST(NotificationsManager, TheDealershipShowsTheDotsOfTheTiersThatCount)
{
    BadgeScene b;
    Car cheap;
    cheap.tier = CarTiers::Tier1;
    cheap.baseCurrencyPurchasePrice = 100;
    cheap.premiumCurrencyPurchasePrice = 1000;
    cheap.InitialiseSaveData();
    b.cars->userPlayableCars[CarTiers::Tier1][CarCategory::Rookie] = {&cheap};
    auto* dealership = b.scene.root->AddComponent<CarPurchaseMenuRefs>();
    // Pointers to the fields let one loop create the dots and store them in the refs. The dots are
    // not switched off here, unlike the badges, so the tier 2 check depends on the manager hiding
    // that dot.
    engine::GameObject** dots[] = {&dealership->tier1Notification, &dealership->tier2Notification,
                                   &dealership->tier3Notification, &dealership->tier4Notification,
                                   &dealership->tier5Notification};
    for (engine::GameObject** dot : dots)
        *dot = engine::GameObject::Create("dot", b.scene.root->transform());
    b.badges->carPurchaseMenuRefs = dealership;
    SaveData::SetCoins(150);
    // With no gems, the price of 100 against 150 coins is what makes the car affordable.
    SaveData::SetGems(0);
    b.badges->UpdateNotifications(NotificationsManager::NotificationType::Cars);
    EXPECT_TRUE(dealership->tier1Notification->activeSelf());
    EXPECT_FALSE(dealership->tier2Notification->activeSelf()) << "dots of other tiers are hidden first";
    b.badges->tier1Dismissed = true;
    b.badges->UpdateNotifications(NotificationsManager::NotificationType::Cars);
    EXPECT_FALSE(dealership->tier1Notification->activeSelf());
    EXPECT_EQ(b.CarsBadge(), -1);
}
