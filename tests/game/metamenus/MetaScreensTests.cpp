/*
 * Exercises the screens reached from the main menu: settings, store, fuel, the nitro refill popup
 * and missions. The usual path is to boot the game, write the saved values a case needs, show the
 * screen, run a few frames so its layout is there, and then tap buttons and compare the save, the
 * texts and the menu stack. Values that a screen reads on opening have to be written before it is
 * shown. Pure text and band functions are called directly, without a screen.
 */
#include <set>

#include <gtest/gtest.h>

#include "MetaMenuGame.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/MissionsManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuComponents/NitroEmptyPopup.h"
#include "game/Scripts/NMenu/MenuComponents/QMMsgBox.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuEndOfRace.h"
#include "game/Scripts/NMenu/MenuScripts/MenuFreeFuel.h"
#include "game/Scripts/NMenu/MenuScripts/MenuFuelPurchase.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMain.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMissions.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRaceSelect.h"
#include "game/Scripts/NMenu/MenuScripts/MenuSettings.h"
#include "game/Scripts/NMenu/MenuScripts/MenuStore.h"
#include "game/Scripts/NMenu/MenuScripts/RaceEventButton.h"
#include "game/Scripts/NMenu/MenuScripts/RaceListPanel.h"
#include "game/Scripts/NMenu/ReferenceScripts/FuelPurchaseRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/MissionsMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/NitroEmptyPopupRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/NotEnoughFuelRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/RaceSelectRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/SettingsMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/StoreMenuRefs.h"
#include "game/Scripts/Utility/FPS.h"

namespace
{
// The reference belongs to the car that is current at the time of the call; it does not follow a
// later change of car.
CarData& CurrentCar()
{
    return *CarsManager::Instance->playerCurrentCar->saveData;
}
// Looks at the button's own flag and not at its parents, so a button can count as shown while its
// screen is hidden.
bool Shown(engine::Button* _button)
{
    return _button->gameObject()->activeSelf();
}
} // namespace

// ---- Settings ----

TEST(MenuSettings, TheMuteButtonsFollowTheSlidersAndUnmuteRestoresFullVolume)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    game.Menus().ShowSettingsMenu();
    game.Frames(6);
    SettingsMenuRefs& refs = *game.Menus().settingsMenu->referenceScript;
    // The expected value comes from the save and not from a constant, so the check holds for any
    // volume the boot has loaded.
    EXPECT_EQ(Shown(refs.muteMusicButton), SaveData::MusicVolume() != 0.0f) << "set from the saved volume";
    // No frame runs between this and the checks, so the slider's change handler has to swap the
    // buttons and store the volume at once.
    refs.musicSlider->SetValue(0.0f);
    EXPECT_FALSE(Shown(refs.muteMusicButton));
    EXPECT_TRUE(Shown(refs.unmuteMusicButton));
    EXPECT_FLOAT_EQ(SaveData::MusicVolume(), 0.0f);
    // The tap goes to the button that the handler has just revealed, and it sets full volume
    // whatever was chosen before muting.
    game.Tap(refs.unmuteMusicButton->gameObject());
    EXPECT_FLOAT_EQ(refs.musicSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(SaveData::MusicVolume(), 1.0f);
    EXPECT_TRUE(Shown(refs.muteMusicButton));
    // Covers the other direction: here the button moves the volume, where above the slider moved
    // the buttons.
    game.Tap(refs.muteSFXButton->gameObject());
    EXPECT_FLOAT_EQ(SaveData::SFXVolume(), 0.0f);
    EXPECT_TRUE(Shown(refs.unmuteSFXButton));
}

// Tries the back key, the close button and the background in turn. Every pass opens the screen
// again, so each way of closing must also leave settings fit to be reopened.
TEST(MenuSettings, BackCloseAndBackgroundAllReturnToTheMainMenu)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    for (int way = 0; way < 3; ++way)
    {
        game.Menus().ShowSettingsMenu();
        game.Frames(6);
        SettingsMenuRefs& refs = *game.Menus().settingsMenu->referenceScript;
        // Confirms that settings really is on top; without this, a screen that never opened would
        // pass the checks after closing.
        ASSERT_EQ(game.StackNames(), (std::vector<std::string>{"MenuMain", "MenuSettings"}));
        if (way == 0)
            game.host.Key("Escape");
        else if (way == 1)
            game.Tap(refs.closeButton->gameObject());
        if (way == 2)
            refs.backgroundCloseButton->Press(); // its centre lies under the panel
        game.Frames(6);
        EXPECT_EQ(game.StackNames(), std::vector<std::string>{"MenuMain"}) << way;
        EXPECT_FALSE(game.Menus().settingsMenu->IsPanelShowing()) << way;
    }
}

TEST(MenuSettings, LinksGoToTheLegalPagesAndAPrefilledSupportMail)
{
    // The names contain spaces so that the escaping shows in the link: "Desk Top" has to come out
    // as "Desk%20Top".
    engine::SystemInfo::SetDeviceModel("Desk Top");
    engine::SystemInfo::SetOperatingSystem("Linux 6.1");
    engine::Application::SetProductName("Drag Race");
    engine::Application::SetVersion("1.2a");
    const std::string mail = MenuSettings::SupportMailLink();
    // In the body %0A is a line break and %3A a colon, so seven breaks leave room for the player's
    // own words above the device details.
    EXPECT_EQ(mail, "mailto:" + std::string(MenuSettings::supportAddress) +
                        "?subject=What%20I%20think%20of%20Drag%20Race"
                        "&body=%0A%0A%0A%0A%0A%0A%0AModel%3A%20Desk%20Top%0AOperatingSystem%3A%20Linux%206.1"
                        "%0AApp%20Version%3A%201.2a");
    // A plus sign must become %2B, because some readers take a bare plus for a space; the space
    // itself becomes %20.
    EXPECT_EQ(MenuSettings::EscapeUrl("a+b c"), "a%2Bb%20c");
    EXPECT_EQ(MenuSettings::FooterText(),
              "Drag Race   -   " + std::string(MenuSettings::legalNotice) + "   -   1.2a");

    MetaMenuGame game;
    engine::Application::SetProductName("Drag Race");
    ASSERT_TRUE(game.BootToMainMenu());
    game.Menus().ShowSettingsMenu();
    game.Frames(6);
    SettingsMenuRefs& refs = *game.Menus().settingsMenu->referenceScript;
    game.Tap(refs.termsOfServiceButton->gameObject());
    game.Tap(refs.privacyPolicyButton->gameObject());
    game.Tap(refs.contactUsButton->gameObject());
    const auto& opened = engine::Application::OpenedUrls();
    // The list can hold links opened earlier, so the three from this test are counted from its
    // end. The size check also keeps the unsigned subtractions below from wrapping round.
    ASSERT_GE(opened.size(), 3u);
    EXPECT_EQ(opened[opened.size() - 3], std::string(MenuSettings::webHost) + "/tos");
    EXPECT_EQ(opened[opened.size() - 2], std::string(MenuSettings::webHost) + "/privacy");
    // Searching backwards from position 0 can match at the very start and nowhere else, which
    // makes this a test for a prefix.
    EXPECT_EQ(opened.back().rfind("mailto:", 0), 0u);
    EXPECT_FALSE(Shown(refs.deleteCloudSaveButton)) << "the wipe is an iOS-only button";
}

TEST(MenuSettings, FivePressesOfTheHiddenSwitchToggleTheFrameCounter)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    MenuSettings& settings = *game.Menus().settingsMenu;
    // The test supplies its own counter object and starts it inactive, so the first complete round
    // of presses has to turn it on.
    engine::GameObject* counter = engine::GameObject::Create("FpsCounter");
    counter->SetActive(false);
    settings.fpsPanel = counter->AddComponent<FPS>();
    // The handler is called directly, so the settings screen need not be open. Four presses must
    // change nothing and the fifth acts. The count then starts over, so it takes five more, ten in
    // all, to switch the counter off.
    for (int i = 0; i < 4; ++i)
        settings.DevModeOnClick();
    EXPECT_FALSE(counter->activeSelf());
    settings.DevModeOnClick();
    EXPECT_TRUE(counter->activeSelf());
    for (int i = 0; i < 5; ++i)
        settings.DevModeOnClick();
    EXPECT_FALSE(counter->activeSelf());
}

TEST(MenuSettings, AnsweringNoToTheWipeChangesNothing)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    // A distinctive amount, so finding it unchanged at the end shows that the save was left alone.
    SaveData::SetCoins(4321);
    game.Menus().ShowSettingsMenu();
    game.Frames(6);
    // Calls the handler instead of tapping, because the button is hidden on platforms other than
    // iOS.
    game.Menus().settingsMenu->DeleteCloudSaveOnClick();
    game.Frames(6);
    ASSERT_TRUE(QMMsgBox::IsShowingDialog());
    // The back key counts as answering no, so the dialog closes and settings stays on the stack
    // beneath it.
    QMMsgBox::EscapePressed();
    game.Frames(6);
    EXPECT_EQ(SaveData::Coins(), 4321);
    EXPECT_EQ(game.StackNames(), (std::vector<std::string>{"MenuMain", "MenuSettings"}));
}

TEST(MenuSettings, TheWipeStartsTheTutorialAgainInMemoryAndInTheRecord)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    // Makes sure the step starts out finished, so that reaching FirstStart later is the work of
    // the wipe.
    ASSERT_EQ(TutorialManager::CurrentTutorialStep, TutorialStep::TutorialComplete);
    game.Menus().ShowSettingsMenu();
    game.Frames(6);
    game.Menus().settingsMenu->DeleteCloudSaveOnClick();
    game.Frames(6);
    ASSERT_TRUE(QMMsgBox::IsShowingDialog());
    game.Tap(QMMsgBox::Instance->buttonYes->gameObject());
    // The wipe runs once the loading cover is up, and the game starts again from its second scene.
    for (int i = 0; i < 600 && TutorialManager::CurrentTutorialStep != TutorialStep::FirstStart; ++i)
        game.Frames(1);
    // Memory and stored preference are checked apart, because the boot wrote TutorialComplete to
    // the preference and a wipe that reset just the variable would leave that behind. The default
    // "none" would show a missing key.
    EXPECT_EQ(TutorialManager::CurrentTutorialStep, TutorialStep::FirstStart);
    EXPECT_EQ(engine::PreferenceStore::GetString("CurrentTutorialStep", "none"), "FirstStart");
}

// ---- Store ----

TEST(MenuStore, NitroPacksCostGemsAndFillOnlyTheCurrentCar)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    game.Menus().DisplayStore();
    game.Frames(6);
    StoreMenuRefs& refs = *game.Menus().storeMenu->referenceScript;
    EXPECT_EQ(refs.nitro2PriceText->text(), "<sprite name=\"Gem\">35");
    EXPECT_EQ(refs.nitro5PriceText->text(), "???");
    CarData& car = CurrentCar();
    // The pack adds 20 charges, 4 + 20 = 24, for 35 of the 40 gems. The result may exceed what the
    // refill popup would fill up to.
    car.SetCurrentNitroAmount(4);
    SaveData::SetGems(40);
    game.Tap(refs.nitro2PurchaseButton->gameObject());
    EXPECT_EQ(SaveData::Gems(), 5);
    EXPECT_EQ(car.CurrentNitroAmount(), 24);
    // 94 gems do not cover the third pack, so the tap has to leave both gems and charges as they
    // were.
    SaveData::SetGems(94);
    game.Tap(refs.nitro3PurchaseButton->gameObject());
    EXPECT_EQ(SaveData::Gems(), 94);
    EXPECT_EQ(car.CurrentNitroAmount(), 24);
}

TEST(MenuStore, TheNitroTabScrollsOnceAndTheTabsLightByBands)
{
    // Positions are picked around the band edges, and an edge belongs to the band above it: 0.139
    // is still tab 0 and 0.14 is already tab 1. The last tab lights at 1.0 exactly, as 0.999 still
    // gives tab 3.
    const std::pair<float, int> bands[] = {{0.0f, 0},  {0.139f, 0}, {0.14f, 1},  {0.539f, 1},
                                           {0.54f, 2}, {0.94f, 3},  {0.999f, 3}, {1.0f, 4}};
    for (const auto& [position, tab] : bands)
        EXPECT_EQ(MenuStore::TabAt(position), tab) << position;

    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    game.Menus().DisplayStore();
    game.Frames(6);
    MenuStore& store = *game.Menus().storeMenu;
    engine::ScrollRect& scroll = *store.referenceScript->mainScroll;
    // Starts away from the nitro tab, so there is a distance to scroll and the tab's light is off.
    scroll.SetHorizontalNormalizedPosition(0.8f);
    EXPECT_FALSE(store.referenceScript->nitroSelected->activeSelf());
    store.NitroOnClick();
    game.Frames(1);
    store.NitroOnClick(); // ignored while the first scroll runs
    EXPECT_TRUE(store.menuScrolling);
    // Outlasts the scroll, after which the position must equal the target and the flag must be
    // clear again, or later clicks would be ignored.
    game.Seconds(0.3);
    EXPECT_FALSE(store.menuScrolling);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), MenuStore::nitroTabPosition);
    EXPECT_TRUE(store.referenceScript->nitroSelected->activeSelf());
    // With the scroll already at its target a click must not raise the flag, not even for a
    // moment.
    store.NitroOnClick();
    EXPECT_FALSE(store.menuScrolling) << "already there";

    // Leaving mid-scroll and coming back scrolls again.
    scroll.SetHorizontalNormalizedPosition(0.9f);
    store.NitroOnClick();
    game.Frames(1);
    // Closing has to clear the flag itself, since the scroll does not run to its end. A flag left
    // set would make the click after reopening count as a second one and do nothing.
    game.Menus().PopMenu(true, true);
    EXPECT_FALSE(store.menuScrolling);
    game.Menus().DisplayStore();
    game.Frames(2);
    store.NitroOnClick();
    EXPECT_TRUE(store.menuScrolling);
}

// ---- Fuel ----

TEST(MenuFuelPurchase, ButtonsAreUsableByFuelAndGoldPaysTenUnits)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    struct Case
    {
        int fuel;
        bool pay, advert;
    };
    // The cases sit at the limits: gold can be used up to 10 units of fuel, the advert up to 9. So
    // 10 separates the two buttons and 11 locks both.
    for (const Case& c : {Case{9, true, true}, Case{10, true, false}, Case{11, false, false}})
    {
        // Fuel is written before the screen opens, and the screen is closed at the end of each
        // pass, so every case is read by a fresh show.
        SaveData::SetEnergy(c.fuel);
        game.Menus().DisplayMenuFuelPurchase();
        game.Frames(6);
        FuelPurchaseRefs& refs = *game.Menus().fuelPurchaseMenu->referenceScript;
        EXPECT_EQ(refs.payButton->interactable(), c.pay) << c.fuel;
        EXPECT_EQ(refs.watchAdButton->interactable(), c.advert) << c.fuel;
        game.Menus().ClearToMainMenu();
        game.Frames(2);
    }
    SaveData::SetEnergy(3);
    // One gem below the price of 20: the tap must neither take gems nor give fuel.
    SaveData::SetGems(19);
    game.Menus().DisplayMenuFuelPurchase();
    game.Frames(6);
    FuelPurchaseRefs& refs = *game.Menus().fuelPurchaseMenu->referenceScript;
    game.Tap(refs.payButton->gameObject());
    EXPECT_EQ(SaveData::Energy(), 3);
    EXPECT_EQ(SaveData::Gems(), 19);
    SaveData::SetGems(20);
    // Uses the same button without reopening the screen, so the refused payment must have left it
    // usable. With 20 gems the fuel goes from 3 to 13 and the gems to 0.
    game.Tap(refs.payButton->gameObject());
    EXPECT_EQ(SaveData::Energy(), 13);
    EXPECT_EQ(SaveData::Gems(), 0);
}

TEST(MenuFuelPurchase, TheFreeGiftIsTakenOnceForGood)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    SaveData::SetEnergy(3);
    game.Menus().DisplayMenuFuelPurchase();
    game.Frames(6);
    MenuFuelPurchase& menu = *game.Menus().fuelPurchaseMenu;
    ASSERT_TRUE(Shown(menu.referenceScript->freeButton));
    game.Tap(menu.referenceScript->freeButton->gameObject());
    EXPECT_EQ(SaveData::Energy(), 13);
    EXPECT_TRUE(SaveData::FreeFuelBoostClaimed());
    EXPECT_FALSE(Shown(menu.referenceScript->freeButton));
    // The gift raises fuel from 3 to 13, past the limit of 10 for paying, so the pay button must
    // lock at the same moment without a new show.
    EXPECT_FALSE(menu.referenceScript->payButton->interactable());
    // A hidden button cannot be tapped, so the handler is called directly: it has to check the
    // claim itself and not rely on being hidden.
    menu.FreeOnClick();
    EXPECT_EQ(SaveData::Energy(), 13);
    // Opening the screen again shows that the button's state follows the saved claim and not
    // something the first visit remembered.
    game.Menus().ClearToMainMenu();
    game.Menus().DisplayMenuFuelPurchase();
    game.Frames(6);
    EXPECT_FALSE(Shown(menu.referenceScript->freeButton));
}

TEST(MenuFreeFuel, LaterAndBackLeaveTheScreenUnderneathAsItWas)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    // A stand-in for the end of race: any screen whose show must not run again.
    game.Menus().DisplayStore();
    game.Frames(6);
    // Taken before the popup opens and compared with later counts, so a show of the store that ran
    // again would appear as an extra view.
    const int storeViews = MetaMenuGame::PageViews("StoreMenu");
    // The first pass leaves by the later button, the second by the back key; both must uncover the
    // store without showing it anew.
    for (int way = 0; way < 2; ++way)
    {
        game.Menus().DisplayFreeFuelPopup();
        game.Frames(6);
        MenuFreeFuel& popup = *game.Menus().freeFuelPopup;
        ASSERT_TRUE(popup.IsPanelShowing());
        if (way == 0)
            game.Tap(popup.referenceScript->laterButton->gameObject());
        else
            game.host.Key("Escape");
        game.Frames(6);
        EXPECT_FALSE(popup.IsPanelShowing()) << way;
        EXPECT_EQ(game.StackNames(), (std::vector<std::string>{"MenuMain", "MenuStore"})) << way;
        EXPECT_EQ(MetaMenuGame::PageViews("StoreMenu"), storeViews)
            << "the screen underneath was not shown again";
    }
}

// ---- Nitro refill popup ----

TEST(NitroEmptyPopup, PartialRefillsStopAtTheTankAndNeverTakeChargesAway)
{
    struct Case
    {
        int stage, charges, amount, result;
    };
    // The columns are upgrade stage, charges before, offered amount and charges after. 7 + 3 is
    // cut to 8 at stage 0, 4 + 3 fits as 7, and 9 + 2 is cut to 10 at stage 2. In the last case 24
    // charges already exceed the tank and must stay 24 instead of dropping to its size.
    const Case cases[] = {{0, 7, 3, 8}, {0, 4, 3, 7}, {2, 9, 2, 10}, {1, 24, 2, 24}};
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    NitroEmptyPopup& popup = *game.Menus().nitroEmptyPopup;
    CarData& car = CurrentCar();
    // Marks today's full refill as used, so each case below is offered a partial one.
    SaveData::SetDateOfLastFullNitro(engine::DateTime::Now());
    for (const Case& c : cases)
    {
        car.SetNitroUpgradeTier(c.stage);
        car.SetCurrentNitroAmount(c.charges);
        popup.ShowPopup(RefillButtonType::Cash, c.amount, true, nullptr);
        game.Frames(6);
        ASSERT_TRUE(popup.IsShowing());
        EXPECT_FALSE(popup.fullNitro) << "a full tank was already given today";
        // Reset in every pass, so each refill has to cost the same 200: 1000 - 200 = 800, even
        // where the tank gains nothing.
        SaveData::SetCoins(1000);
        game.Tap(popup.referenceScript->cashButton->gameObject());
        EXPECT_EQ(car.CurrentNitroAmount(), c.result) << c.stage << " " << c.charges;
        EXPECT_EQ(SaveData::Coins(), 800);
        EXPECT_FALSE(popup.IsShowing());
    }
}

TEST(NitroEmptyPopup, TheBackKeyBeforeARaceDismissesThePopupAndStartsNothing)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    NitroEmptyPopup& popup = *game.Menus().nitroEmptyPopup;
    CarData& car = CurrentCar();
    car.SetNitroUpgradeTier(1);
    // An empty tank makes the popup step in between the race button and the start, while enough
    // fuel is there for lack of it not to be what stops the race.
    car.SetCurrentNitroAmount(0);
    SaveData::SetEnergy(10);
    game.Menus().ShowRaceSelect();
    game.Frames(6);
    RaceSelectRefs& refs = *game.Menus().raceSelect->referenceScript;
    // Goes the player's way: the first tier's regulation race, then the race button of the list
    // panel, which must bring the popup and not the race.
    game.Tap(refs.tierMaps.at(0).regulationRaceButton->selectButton->gameObject());
    game.Frames(6);
    game.Tap(refs.raceListPanel->raceButton->gameObject());
    game.Frames(6);
    ASSERT_TRUE(popup.IsShowing()) << "no nitro left: the refill comes first";

    game.host.Key("Escape");
    game.Frames(6);
    EXPECT_FALSE(popup.IsShowing());
    EXPECT_EQ(game.StackNames().back(), "MenuRaceSelect") << "the screen underneath stays";
    // Unspent fuel and an empty current race are two separate signs that nothing was started.
    EXPECT_EQ(SaveData::Energy(), 10);
    EXPECT_FALSE(GameFlowManager::currentRace);
    // A close that might still come starts nothing either.
    popup.CloseOnClick();
    game.Frames(6);
    EXPECT_EQ(SaveData::Energy(), 10);
    EXPECT_FALSE(GameFlowManager::currentRace);
}

TEST(NitroEmptyPopup, AFullRefillOnceADayAndItsTexts)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    NitroEmptyPopup& popup = *game.Menus().nitroEmptyPopup;
    CarData& car = CurrentCar();
    car.SetNitroUpgradeTier(1);
    car.SetCurrentNitroAmount(4);
    // With yesterday's date on record, today's full refill is still open.
    SaveData::SetDateOfLastFullNitro(engine::DateTime::Now().AddDays(-1));
    // The amount of 2 is for a partial refill and does not count here: the tank goes from 4 to 10,
    // not to 6.
    popup.ShowPopup(RefillButtonType::Gold, 2, true, nullptr);
    game.Frames(6);
    NitroEmptyPopupRefs& refs = *popup.referenceScript;
    EXPECT_EQ(refs.descriptionText->text(), "YOU HAVE <color=red>4</color> NITRO! USE GOLD TO REFILL");
    EXPECT_EQ(refs.goldButtonText->text(), "Fill for   <sprite name=\"Gem\">5");
    EXPECT_TRUE(Shown(refs.goldButton));
    EXPECT_FALSE(Shown(refs.cashButton));
    // Exactly the price on the button, so the purchase must succeed and leave no gems.
    SaveData::SetGems(5);
    game.Tap(refs.goldButton->gameObject());
    EXPECT_EQ(car.CurrentNitroAmount(), 10);
    EXPECT_EQ(SaveData::Gems(), 0);

    car.SetCurrentNitroAmount(4);
    // The refill above used up today's full one, so the same tank is now offered 2 charges. The
    // texts are read without running a frame, so they must be written during the call, which the
    // already loaded layout allows.
    popup.ShowPopup(RefillButtonType::Advert, 2, true, nullptr);
    EXPECT_FALSE(popup.fullNitro) << "the second offer of the day is a partial one";
    EXPECT_EQ(refs.descriptionText->text(),
              "YOU HAVE <color=red>4</color> NITRO WATCH AN ADVERT TO GET 2 MORE");
    EXPECT_EQ(refs.adButtonText->text(), "GET +2 NITRO");
}

TEST(NitroEmptyPopup, NothingToOfferClosesAtOnceAndAShortPaymentGivesNothing)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    NitroEmptyPopup& popup = *game.Menus().nitroEmptyPopup;
    CarData& car = CurrentCar();
    int closes = 0;
    // At tier -1 there is nothing to refill, so the popup must not stay open, yet the close action
    // has to run once because the caller waits on it to continue.
    car.SetNitroUpgradeTier(-1);
    popup.ShowPopup(RefillButtonType::Gold, 3, false, [&] { ++closes; });
    game.Frames(6);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(popup.IsShowing());

    car.SetNitroUpgradeTier(1);
    car.SetCurrentNitroAmount(1);
    // Too few gems for the refill: the tap hides the popup but moves neither gems nor charges, and
    // the close counter stays where it was.
    SaveData::SetGems(4);
    popup.ShowPopup(RefillButtonType::Gold, 3, false, [&] { ++closes; });
    game.Tap(popup.referenceScript->goldButton->gameObject());
    EXPECT_EQ(car.CurrentNitroAmount(), 1);
    EXPECT_EQ(SaveData::Gems(), 4);
    EXPECT_FALSE(popup.IsShowing());
    EXPECT_EQ(closes, 1) << "buying hides without the close action";

    popup.ShowPopup(RefillButtonType::Gold, 3, false, [&] { ++closes; });
    // Leaving by the close button does run the action, which takes the counter from 1 to 2.
    game.Tap(popup.referenceScript->closeButton->gameObject());
    EXPECT_EQ(closes, 2);
}

// ---- Missions ----

TEST(MenuMissions, TheGroupRowCountsDailiesAndACollectedDailyGoesLastInGrey)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    MissionsManager& missions = *MissionsManager::Instance;
    // The indexes 0 to 3 used below depend on there being exactly four dailies.
    ASSERT_EQ(missions.CurrentMissions().size(), 4u);
    std::vector<MissionsManager::MissionType> types;
    for (const auto& [type, mission] : missions.CurrentMissions())
        types.push_back(type);
    // Brings three dailies up to their targets and leaves the fourth open, before the screen is
    // shown. The group row should then read 3 of 4, and its bar 3 / 4 = 0.75.
    for (int i = 0; i < 3; ++i)
    {
        MissionsManager::Mission* m = missions.GetDailyMission(types[static_cast<std::size_t>(i)]);
        missions.UpdateMission(types[static_cast<std::size_t>(i)], static_cast<float>(m->target), false);
    }
    game.Menus().ShowMissionsMenu();
    game.Frames(6);
    MissionsMenuRefs& refs = *game.Menus().missionsMenu->referenceScript;
    MenuMissions::DailyTotalPanel& total = refs.dailyTotalPanel;
    EXPECT_EQ(total.missionProgressText->text(), "<color=yellow>3<color=grey>/4");
    EXPECT_FLOAT_EQ(total.progressBarFill->fillAmount(), 0.75f);
    EXPECT_FALSE(total.completeGO->activeSelf());
    EXPECT_FALSE(refs.timeRemainingText->text().empty()) << "the countdown is written at once";

    // The row is looked up by mission type, since its place in the list need not follow the order
    // of the missions. The pointer is used again after collecting, so it relies on rows staying
    // put in their container while their sibling order changes.
    MenuMissions::MissionPanel* first = nullptr;
    for (auto& row : refs.dailyPanels)
        if (row.missionType == types[0])
            first = &row;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->completeGO->activeSelf());
    // Three collectable rows take the places 0 to 2, and the unfinished one comes after them.
    EXPECT_EQ(first->backgroundPanelImage->transform()->GetSiblingIndex() < 3, true)
        << "collectable rows go first";
    const int coins = SaveData::Coins();
    game.Tap(first->collectButton->gameObject());
    EXPECT_EQ(SaveData::Coins(), coins + 250);
    EXPECT_TRUE(first->claimedGO->activeSelf());
    EXPECT_EQ(first->backgroundPanelImage->color, (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    // A collected row goes to the last of the four places, behind even the unfinished daily.
    EXPECT_EQ(first->backgroundPanelImage->transform()->GetSiblingIndex(), 3);
    game.Seconds(1.1);
    EXPECT_EQ(engine::GameObject::Find("Canvas/UIHolder/animationCoin") != nullptr, true)
        << "the coin flies over the top bar";

    // Completes the fourth daily while the screen is open, so the group row is refreshed by a
    // direct call. The daily already collected still counts, which is why the total reaches 4 of
    // 4.
    missions.UpdateMission(types[3], static_cast<float>(missions.GetDailyMission(types[3])->target), false);
    game.Menus().missionsMenu->UpdateTotalPanel();
    EXPECT_EQ(total.missionProgressText->text(), "<color=yellow>4/4");
    EXPECT_TRUE(total.completeGO->activeSelf());
}

TEST(MenuMissions, PastMidnightTheShowingScreenTakesTheNewDaysDailies)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    MissionsManager& missions = *MissionsManager::Instance;
    // Marks every daily of the old day as claimed, so a row left over from it would be recognised
    // by its claimed mark.
    for (auto& [type, mission] : missions.CurrentMissions())
    {
        missions.GetDailyMission(type)->completed = true;
        missions.GetDailyMission(type)->claimed = true;
    }
    game.Menus().ShowMissionsMenu();
    game.Frames(6);
    MissionsMenuRefs& refs = *game.Menus().missionsMenu->referenceScript;
    for (auto& row : refs.dailyPanels)
        ASSERT_TRUE(row.claimedGO->activeSelf());

    // The screen is not reopened after the clock moves on a day, so its own updates have to notice
    // the new date and refill the rows within the eleven seconds.
    game.host.AdvanceClock(engine::TimeSpan::FromDays(1));
    game.Seconds(11);
    EXPECT_EQ(SaveData::MissionDate(), engine::DateTime::Today());
    // Sets are compared because the rows may stand in another order than the missions; what counts
    // is that both hold the same types.
    std::set<MissionsManager::MissionType> shown, current;
    for (auto& row : refs.dailyPanels)
    {
        shown.insert(row.missionType);
        EXPECT_FALSE(row.claimedGO->activeSelf()) << "a new day's dailies are open";
    }
    for (const auto& [type, mission] : missions.CurrentMissions())
        current.insert(type);
    EXPECT_EQ(shown, current);
}

TEST(MenuMissions, TheCountdownShowsHoursAndMinutesToTheNextDay)
{
    const engine::DateTime day(2025, 6, 14, 0, 0, 0, engine::DateTimeKind::Local);
    // At half past nine 24 - 9.5 = 14.5 hours remain, written as 14H 30M. Two days on, the end has
    // passed and the text stops at zero instead of going negative.
    EXPECT_EQ(MenuMissions::TimeRemainingText(day, day.AddHours(9.5)), "14H 30M");
    EXPECT_EQ(MenuMissions::TimeRemainingText(day, day.AddDays(2)), "0H 0M");
}

TEST(MenuMissions, CloseReturnsToTheMainMenu)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    game.Tap(game.Menus().mainMenu->referenceScript->goalsButton->gameObject());
    game.Frames(6);
    ASSERT_EQ(game.StackNames(), (std::vector<std::string>{"MenuMain", "MenuMissions"}));
    game.Tap(game.Menus().missionsMenu->referenceScript->careerButton->gameObject());
    EXPECT_TRUE(game.Menus().missionsMenu->referenceScript->careerTab->activeSelf());
    EXPECT_EQ(game.Menus().missionsMenu->referenceScript->titleText->text(), "CAREER");
    // Closes from the career tab, so the way back must not depend on the tab the screen opened
    // with.
    game.Tap(game.Menus().missionsMenu->referenceScript->closeButton->gameObject());
    game.Frames(6);
    EXPECT_EQ(game.StackNames(), std::vector<std::string>{"MenuMain"});
}
