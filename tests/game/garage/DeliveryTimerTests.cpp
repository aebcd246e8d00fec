/*
 * Checks the popup that counts down to an upgrade's delivery and sells an immediate one for gems.
 * The fixture freezes the host clock, registers one timer relative to it and opens the popup, so
 * texts and prices are exact. Tests then move time on, press buttons or deliver behind the popup's
 * back, and compare three things: the gems, the pending delivery and the panel's visibility.
 */
#include <string>

#include <gtest/gtest.h>

#include "MenuTestScene.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/UpgradeTimerManager.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuDeliveryTimer.h"
#include "game/Scripts/NMenu/ReferenceScripts/DeliveryTimerRefs.h"

namespace
{
using engine::TimeSpan;

TimeSpan Span(int _hours, int _minutes, int _seconds)
{
    // Works in double seconds: 1 hour 30 minutes gives 5400.
    return TimeSpan::FromSeconds(_hours * 3600.0 + _minutes * 60.0 + _seconds);
}

// The menu scene with the delivery manager and one nitro delivery for the Apex500 due after _left.
struct DeliveryPopupFixture
{
    explicit DeliveryPopupFixture(TimeSpan _left)
    {
        // The clock is set before anything reads it, since finishTime is computed from UtcNow
        // below.
        scene.host.SetClock(engine::DateTime(2024, 3, 5, 9, 0, 0, engine::DateTimeKind::Utc));
        timers = engine::GameObject::Create("UpgradeTimers")->AddComponent<UpgradeTimerManager>();
        // Called by hand, before the timer is added and the popup looks for it.
        timers->OnAwake();
        UpgradeTimerManager::UpgradeTimer timer;
        timer.carType = CarType::Apex500;
        timer.upgradeType = UpgradePurchaseType::Nitro;
        timer.upgradeLevel = 3;
        timer.finishTime = engine::DateTime::UtcNow() + _left;
        timers->AddNewTimer(timer);
        popup = scene.manager->deliveryTimerPopup;
        scene.manager->ShowDeliveryPopup(UpgradePurchaseType::Nitro, CarType::Apex500);
        // Lets the popup load its layout; the accessors below dereference its reference script.
        scene.Frames();
    }
    std::string Description() const { return popup->referenceScript->timerDescriptionText->text(); }
    std::string Cost() const { return popup->referenceScript->upgradeCostText->text(); }
    bool Pending() const { return timers->IsUpgradeInProgress(UpgradePurchaseType::Nitro, CarType::Apex500); }

    // Declared first, so it is built before the constructor body creates objects in it and
    // destroyed after the other members.
    MenuTestScene scene;
    UpgradeTimerManager* timers = nullptr;
    MenuDeliveryTimer* popup = nullptr;
};
} // namespace

TEST(DeliveryTimerPopup, TextAndPriceFollowTheTimeLeft)
{
    struct Case
    {
        TimeSpan left;
        std::string text;
        int price;
    };
    // The price is the whole minutes left plus one: 90 minutes cost 91, and 30 seconds count as 0
    // minutes and cost 1. An ad takes off 30 minutes, so 130m 15s becomes 100m 15s, and 30 minutes
    // or less reads NOW.
    const Case cases[] = {
        {Span(1, 30, 0), "UPGRADE ARRIVING\nIN 90m 0s. WATCH AN AD\nTO DELIVER IT IN 60m 0.", 91},
        {Span(2, 10, 15), "UPGRADE ARRIVING\nIN 130m 15s. WATCH AN AD\nTO DELIVER IT IN 100m 15.", 131},
        {Span(0, 30, 0), "UPGRADE ARRIVING\nIN 30m 0s. WATCH AN AD\nTO DELIVER IT NOW.", 31},
        {Span(0, 0, 30), "UPGRADE ARRIVING\nIN 0m 30s. WATCH AN AD\nTO DELIVER IT NOW.", 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(MenuDeliveryTimer::DescriptionFor(c.left), c.text);
        EXPECT_EQ(MenuDeliveryTimer::WholeMinutes(c.left) + 1, c.price);
    }
    // No delivery at all must not overflow the minutes.
    EXPECT_LT(MenuDeliveryTimer::WholeMinutes(TimeSpan::MinValue()), 0);
}

TEST(DeliveryTimerPopup, ShowsTheCountdownAndHidesWhenTheTimeIsUp)
{
    DeliveryPopupFixture f(Span(0, 0, 3));
    ASSERT_TRUE(f.popup->IsPanelShowing());
    EXPECT_EQ(f.Cost(), "1");
    EXPECT_EQ(f.Description(), "UPGRADE ARRIVING\nIN 0m 3s. WATCH AN AD\nTO DELIVER IT NOW.");
    // The clock and the frames are moved on by separate calls, one second of each per round. Five
    // rounds pass the three-second deadline with two to spare.
    for (int i = 0; i < 5; ++i)
    {
        f.scene.host.AdvanceClock(TimeSpan::FromSeconds(1));
        f.scene.Seconds(1.0);
    }
    EXPECT_FALSE(f.popup->IsPanelShowing());
}

TEST(DeliveryTimerPopup, PayingTheExactPriceDeliversAtOnce)
{
    DeliveryPopupFixture f(Span(1, 30, 0));
    ASSERT_EQ(f.popup->price, 91);
    SaveData::SetGems(91);
    // Despite its name, this button spends gems.
    f.popup->referenceScript->payCoinsButton->Press();
    EXPECT_EQ(SaveData::Gems(), 0);
    EXPECT_FALSE(f.Pending());
    EXPECT_FALSE(f.popup->IsPanelShowing());
}

TEST(DeliveryTimerPopup, AShortageChangesNothing)
{
    DeliveryPopupFixture f(Span(1, 30, 0));
    // One gem below the price of 91.
    SaveData::SetGems(90);
    f.popup->referenceScript->payCoinsButton->Press();
    EXPECT_EQ(SaveData::Gems(), 90);
    EXPECT_TRUE(f.Pending());
    EXPECT_TRUE(f.popup->IsPanelShowing());
}

TEST(DeliveryTimerPopup, NoChargeForADeliveryMadeSinceTheLastTick)
{
    DeliveryPopupFixture f(Span(0, 10, 0));
    SaveData::SetGems(50);
    // Delivers without running a frame, so the popup still shows a delivery that no longer exists.
    f.timers->DeliverUpgradeNow(UpgradePurchaseType::Nitro, CarType::Apex500);
    ASSERT_TRUE(f.popup->IsPanelShowing());
    f.popup->PayCoinsOnClick();
    // 50 gems would cover the 11 that ten minutes cost, so the unchanged balance comes from the
    // missing delivery and not from a shortage.
    EXPECT_EQ(SaveData::Gems(), 50);
    EXPECT_FALSE(f.popup->IsPanelShowing());
}

TEST(DeliveryTimerPopup, CloseHides)
{
    DeliveryPopupFixture f(Span(0, 40, 0));
    f.popup->referenceScript->closeButton->Press();
    EXPECT_FALSE(f.popup->IsPanelShowing());
    // Closing only hides the panel; the delivery goes on.
    EXPECT_TRUE(f.Pending());
}
