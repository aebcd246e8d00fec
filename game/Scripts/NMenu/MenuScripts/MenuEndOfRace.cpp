/*
 * Presents a finished race, has its rewards paid and routes the player onward. Show leads to
 * ContinueShow, which settles the result through PayOut, fills in rewards and times, logs the race
 * and starts the row animations. The result lives in GameFlowManager, so payment and doublings
 * outlast a single showing of the screen. Level-ups from paying and doubling gather in levelUps,
 * and the home, map and next handlers present them before they leave. Those handlers then choose
 * between the tournament reveal, the dialogue, another race and the fuel offers.
 */
#include "game/Scripts/NMenu/MenuScripts/MenuEndOfRace.h"

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/TextFormat.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/PluginInterface/AdMob/QMAdMobInterface.h"
#include "game/PluginInterface/AdMob/QMAdMobManager.h"
#include "game/PluginInterface/Consent/QMConsentManagement.h"
#include "game/PluginInterface/Firebase/QMAnalyticsParameter.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Cars/GlobalCarData.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Data/XpData.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/GameManager.h"
#include "game/Scripts/Gameplay/RaceGameplayManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Helpers/MiscHelper.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/CarTierMenuItem.h"
#include "game/Scripts/NMenu/MenuComponents/NitroEmptyPopup.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuOnboarding.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRaceSelect.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/NMenu/ReferenceScripts/EndOfRaceRefs.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/RaceEvent.h"
#include "game/Scripts/Utility/TransparencyHandler.h"

static engine::ComponentRegistration<MenuEndOfRace> registration("MenuEndOfRace");

namespace
{
const engine::Color BetterColour{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

// The step as a number, so that NextRaceOnClick can ask whether the tutorial has got past a
// certain point.
int Step()
{
    return static_cast<int>(TutorialManager::CurrentTutorialStep);
}
// Null without a tutorial manager, so callers test the result before using it.
MenuOnboarding* Overlay()
{
    return TutorialManager::Instance != nullptr ? TutorialManager::Instance->onboardingPopups : nullptr;
}
bool TutorialComplete()
{
    return TutorialManager::CurrentTutorialStep == TutorialStep::TutorialComplete;
}
using MenuWidgets::SetShown;
using MenuWidgets::SetText;

void SetClickable(engine::Button* _button, bool _clickable)
{
    if (_button != nullptr)
        _button->SetInteractable(_clickable);
}
void Fade(TransparencyHandler* _handler, bool _transparent, float _alpha)
{
    if (_handler != nullptr)
        _handler->ToggleTransparency(_transparent, _alpha);
}
void ButtonPress()
{
    if (MenuAudioController::Instance != nullptr)
        MenuAudioController::Instance->PlayButtonPress();
}
// Three decimals, so 4.2 reads "4.200s".
std::string Seconds(float _value)
{
    return engine::TextFormat::Format("{0:N3}s", _value);
}
// Gives an empty name when the car, the car manager, its data table or the car's entry is missing.
std::string CarSprite(const Car* _car)
{
    if (_car == nullptr || CarsManager::Instance == nullptr ||
        CarsManager::Instance->globalCarData == nullptr)
        return {};
    const GlobalCarData::Data* data = CarsManager::Instance->globalCarData->GetDataForId(_car->carType);
    return data != nullptr ? data->uiSprite : std::string{};
}
// The player's value is better when strictly lower; a tie counts for the opponent.
void Compare(float _player, float _opponent, engine::GameObject* _playerStar,
             engine::GameObject* _opponentStar, engine::Text* _playerText, engine::Text* _opponentText)
{
    // One flag drives both sides, so exactly one side gets the star and the highlight colour,
    // while the other is set back to white. That also clears what an earlier race left behind.
    const bool playerBetter = _player < _opponent;
    SetShown(_playerStar, playerBetter);
    SetShown(_opponentStar, !playerBetter);
    if (_playerText != nullptr)
        _playerText->color = playerBetter ? BetterColour : engine::Color::white();
    if (_opponentText != nullptr)
        _opponentText->color = playerBetter ? engine::Color::white() : BetterColour;
}
// A borrowed pointer, null when no race is set. The methods here fetch it anew instead of storing
// it.
Race* CurrentRace()
{
    return GameFlowManager::currentRace.get();
}
// Returned by reference, so deciding, paying and doubling change the shared result and not a copy.
RaceResult& Result()
{
    return GameFlowManager::raceResult;
}
} // namespace

// The click listeners are added in the layout callback. Adding them on each show as well would
// make one press run its handler several times.
void MenuEndOfRace::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, true,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<EndOfRaceRefs*>(_holder);
            if (referenceScript == nullptr)
                return false;
            EndOfRaceRefs& r = *referenceScript;
            if (r.doubleCoinsButton != nullptr)
                r.doubleCoinsButton->onClick.Add([this] { OnDoubleCoinsButtonPressed(); }, this);
            if (r.doubleRepButton != nullptr)
                r.doubleRepButton->onClick.Add([this] { OnDoubleRepButtonPressed(); }, this);
            if (r.homeButton != nullptr)
                r.homeButton->onClick.Add([this] { HomeOnClick(); }, this);
            if (r.nextRaceButton != nullptr)
                r.nextRaceButton->onClick.Add([this] { NextRaceOnClick(); }, this);
            if (r.mapButton != nullptr)
                r.mapButton->onClick.Add([this] { MapOnClick(); }, this);
            return true;
        },
        [this, _animate] { ContinueShow(_animate); });
}

// A car set by the race itself takes precedence over the player's current one, so the picture and
// tier shown belong to the car that was driven.
Car* MenuEndOfRace::PlayerCar() const
{
    const Race* race = CurrentRace();
    if (race != nullptr && race->overriddenPlayerCar != nullptr)
        return race->overriddenPlayerCar;
    return CarsManager::Instance != nullptr ? CarsManager::Instance->playerCurrentCar : nullptr;
}

void MenuEndOfRace::ContinueShow(bool _animate)
{
    EndOfRaceRefs& r = *referenceScript;
    if (QMConsentManagement::ShouldShowConsentForm())
        QMConsentManagement::ShowConsentForm();
    // A doubling already taken for this race stays taken when the screen comes back.
    SetShown(r.doubleRepButton, !Result().XPDoubled());
    // Must come before the rewards are filled in, because it decides a race that is still
    // undecided.
    PayOut();
    const Race* finished = CurrentRace();
    const RaceGameplayManager* loop = RaceGameplayManager::Instance;
    MenuManager* menus = MenuManager::Instance;
    // The empty-nitro offer is limited to races in the player's own car: a car supplied by the
    // race suppresses it, and so does an unfinished tutorial.
    if ((finished == nullptr || finished->overriddenPlayerCar == nullptr) && loop != nullptr &&
        loop->playerController != nullptr && loop->playerController->nitroFailed && TutorialComplete() &&
        menus != nullptr && menus->nitroEmptyPopup != nullptr)
        menus->nitroEmptyPopup->ShowPopup(RefillButtonType::Advert, 2, false, {});
    LogPageView("EndOfRaceMenu");

    const Race* race = CurrentRace();
    if (r.playerCarImage != nullptr)
        r.playerCarImage->sprite = CarSprite(PlayerCar());
    if (r.opponentCarimage != nullptr)
        r.opponentCarimage->sprite = CarSprite(race != nullptr ? race->carToRace : nullptr);

    FillRewards();
    if (isFake)
        FillDeveloperResults();
    else
        FillStats();
    // The first child of each row is hidden before the panel appears; SlideInRewards then plays
    // the rows one after another. The child count is tested because GetChild(0) needs a child to
    // return.
    for (engine::Animation* row : r.slideInAnims)
        if (row != nullptr && row->transform()->childCount() > 0)
            row->transform()->GetChild(0)->gameObject()->SetActive(false);

    // LogRace also sets the next and double-coins buttons, and for an ordinary race it makes both
    // pressable. The lock for coins already doubled therefore has to follow it, or a second
    // doubling would be offered.
    IMenu::Show(_animate);
    LogRace();
    StartCoroutine(SlideInRewards());
    if (Result().CoinsDoubled())
        LockDoubleCoins();
}

// Used both right after the advert reward and when the screen comes back with the coins already
// doubled. The button stays in place, dimmed and not pressable.
void MenuEndOfRace::LockDoubleCoins()
{
    SetClickable(referenceScript->doubleCoinsButton, false);
    Fade(referenceScript->doubleRewardsTransparencyHandler, true, 0.25f);
}

// Adds the level-ups gained to levelUps instead of showing them here; they wait until the player
// leaves the screen. The header, ribbon and music follow isWinner and are set on each show,
// whether or not anything is paid.
void MenuEndOfRace::PayOut()
{
    EndOfRaceRefs& r = *referenceScript;
    // A race the race loop never decided (the developer skip) is decided by what this screen shows.
    if (!Result().IsDecided())
        Result().Decide(isWinner, false);
    // The race pays once; showing the screen again, back from a screen opened over it, pays nothing.
    levelUps += Result().PayOut();
    if (isWinner)
    {
        SetText(r.headerText, "YOU WON");
        SetShown(r.playerWinRibbon, true);
        SetShown(r.opponentWinRibbon, false);
        if (MenuAudioController::Instance != nullptr)
            MenuAudioController::Instance->PlayWinMusic();
    }
    else
    {
        SetText(r.headerText, "YOU LOSE");
        SetShown(r.opponentWinRibbon, true);
        SetShown(r.playerWinRibbon, false);
        if (MenuAudioController::Instance != nullptr)
            MenuAudioController::Instance->PlayLossMusic();
    }
}

// A lost race still earns its shift and launch coins, while the win money and reputation read 0.
// For example, 350 shift and launch coins with a race reward of 1000 give a total of 1350 after a
// win and 350 after a loss. A win without a current race counts both rewards as 0.
void MenuEndOfRace::FillRewards()
{
    EndOfRaceRefs& r = *referenceScript;
    const Race* race = CurrentRace();
    const RaceResult& result = Result();
    SetText(r.perfectShiftsMoneyText, std::to_string(result.perfectShiftCoins()));
    SetText(r.goodShiftsMoneyText, std::to_string(result.goodShiftCoins()));
    if (isWinner)
    {
        const int rewardCash = race != nullptr ? race->rewardCash : 0;
        SetText(r.totalRepText, std::to_string(race != nullptr ? race->rewardXP : 0));
        SetText(r.winMoneyText, std::to_string(rewardCash));
        SetText(r.totalMoneyText, std::to_string(result.ShiftAndLaunchCoins() + rewardCash));
    }
    else
    {
        SetText(r.totalRepText, "0");
        SetText(r.winMoneyText, "0");
        SetText(r.totalMoneyText, engine::TextFormat::Format("{0:N0}", result.ShiftAndLaunchCoins()));
    }
}

// Reads the figures from the race loop and its two controllers. Whatever is missing shows as 0,
// and a tier badge is left untouched when its car is unknown.
void MenuEndOfRace::FillStats()
{
    EndOfRaceRefs& r = *referenceScript;
    const RaceGameplayManager* loop = RaceGameplayManager::Instance;
    const CarController* player = loop != nullptr ? loop->playerController : nullptr;
    const CarController* opponent = loop != nullptr ? loop->opponentController : nullptr;
    SetText(r.playerTopSpeedText,
            engine::TextFormat::Format("{0:N0} MPH", player != nullptr ? player->maxSpeed : 0.0f));
    SetText(r.opponentTopSpeedText,
            engine::TextFormat::Format("{0:N0} MPH", opponent != nullptr ? opponent->maxSpeed : 0.0f));

    const Race* race = CurrentRace();
    const Car* playerCar = PlayerCar();
    // The player's badge uses the rating that includes upgrades, the opponent's uses the base tier
    // of its car.
    if (r.playerCarTier != nullptr && playerCar != nullptr)
        r.playerCarTier->UpdateTierText(playerCar->tier, playerCar->upgradedTierRating, true);
    if (r.opponentCarTier != nullptr && race != nullptr && race->carToRace != nullptr)
        r.opponentCarTier->UpdateTierText(race->carToRace->tier, race->carToRace->baseTier, true);

    const float playerTime = loop != nullptr ? loop->playerTime : 0.0f;
    // A local copy, so the correction below changes the display and not the race loop. If a won
    // race has the player at 12.40 and the opponent at 12.10, the opponent is shown with 12.45,
    // and Compare gives the star to the player because it receives the corrected value.
    float opponentTime = loop != nullptr ? loop->opponentTime : 0.0f;
    // A win never shows the opponent ahead of the player.
    if (isWinner && opponentTime < playerTime)
        opponentTime = playerTime + 0.05f;
    const float player60 = player != nullptr ? player->timeToSixty : 0.0f;
    const float player100 = player != nullptr ? player->timeToHundred : 0.0f;
    const float opponent60 = opponent != nullptr ? opponent->timeToSixty : 0.0f;
    const float opponent100 = opponent != nullptr ? opponent->timeToHundred : 0.0f;
    SetText(r.playerFinishTimeText, Seconds(playerTime));
    SetText(r.playerZeroToSixtyText, Seconds(player60));
    SetText(r.playerZeroToHundredText, Seconds(player100));
    SetText(r.opponentFinishTimeText, Seconds(opponentTime));
    SetText(r.opponentZeroToSixtyText, Seconds(opponent60));
    SetText(r.opponentZeroToHundredText, Seconds(opponent100));
    Compare(playerTime, opponentTime, r.playerFinishStar, r.opponentFinishStar, r.playerFinishTimeText,
            r.opponentFinishTimeText);
    Compare(player60, opponent60, r.player60Star, r.opponent60Star, r.playerZeroToSixtyText,
            r.opponentZeroToSixtyText);
    Compare(player100, opponent100, r.player100Star, r.opponent100Star, r.playerZeroToHundredText,
            r.opponentZeroToHundredText);
}

// Fills the same fields as FillStats from the values in TempData, with fixed text and times for
// much of the opponent's side. The tier badges are not updated here.
void MenuEndOfRace::FillDeveloperResults()
{
    EndOfRaceRefs& r = *referenceScript;
    SetText(r.playerTopSpeedText, engine::TextFormat::Format("{0:N0} MPH", TempData::fakePlayerTopSpeed));
    SetText(r.opponentTopSpeedText, "LIKE A BILLION MPH");
    SetText(r.playerFinishTimeText, Seconds(TempData::fakePlayerTime));
    SetText(r.playerZeroToSixtyText, Seconds(TempData::fakePlayerTo60));
    SetText(r.playerZeroToHundredText, Seconds(TempData::fakePlaeyrTo100));
    SetText(r.opponentFinishTimeText, Seconds(TempData::fakeOpponentTime));
    SetText(r.opponentZeroToSixtyText, Seconds(999.0f));
    SetText(r.opponentZeroToHundredText, Seconds(9999.0f));
    Compare(TempData::fakePlayerTime, TempData::fakeOpponentTime, r.playerFinishStar, r.opponentFinishStar,
            r.playerFinishTimeText, r.opponentFinishTimeText);
    Compare(TempData::fakePlayerTo60, 999.0f, r.player60Star, r.opponent60Star, r.playerZeroToSixtyText,
            r.opponentZeroToSixtyText);
    Compare(TempData::fakePlaeyrTo100, 9999.0f, r.player100Star, r.opponent100Star, r.playerZeroToHundredText,
            r.opponentZeroToHundredText);
    // These exits are hidden because HomeOnClick is the one handler with a branch for a fake
    // result, which returns to the main menu without ending a race.
    SetShown(r.nextRaceButton, false);
    SetShown(r.doubleCoinsButton, false);
    SetShown(r.mapButton, false);
}

// Besides logging, this sets the buttons for the kind of race, so it has to run on each show. A
// test drive reports the car supplied by the race, any other race the player's current car.
void MenuEndOfRace::LogRace()
{
    const Race* race = CurrentRace();
    const RaceEvent* event = race != nullptr ? race->raceEvent : nullptr;
    const std::string action = isWinner ? "Won" : "Lost";
    // An event can only come from a race, so inside this branch race is not null.
    if (event != nullptr && event->RaceEventType() == RaceEventTypes::TestDrive)
    {
        ToggleTestDriveButtons(false);
        const Car* car = race->overriddenPlayerCar;
        QMFirebaseManager::Analytics().LogEvent(
            "TestDrive",
            std::vector<QMAnalyticsParameter>{
                QMAnalyticsParameter("action", action),
                QMAnalyticsParameter(
                    "tier", MiscHelper::TierToLogString(car != nullptr ? car->tier : CarTiers::Tier1)),
                QMAnalyticsParameter("car", car != nullptr ? std::string(engine::EnumToString(car->carType))
                                                           : std::string{})});
        return;
    }
    ToggleTestDriveButtons(true);
    const Car* car = CarsManager::Instance != nullptr ? CarsManager::Instance->playerCurrentCar : nullptr;
    // Without an event the tier is logged as the first one, and without a race the index is logged
    // as 0.
    QMFirebaseManager::Analytics().LogEvent(
        "Race",
        std::vector<QMAnalyticsParameter>{
            QMAnalyticsParameter("action", action),
            QMAnalyticsParameter(
                "tier", MiscHelper::TierToLogString(event != nullptr ? event->raceTier : CarTiers::Tier1)),
            QMAnalyticsParameter("type", MiscHelper::EventTypeToLogString(event)),
            QMAnalyticsParameter("value", race != nullptr ? race->eventIndex : 0),
            QMAnalyticsParameter("car", car != nullptr ? std::string(engine::EnumToString(car->carType))
                                                       : std::string{})});
}

// A test drive has no next race and no coins to double, so both buttons are dimmed and blocked.
// Ordinary races must call this with true, because the layout is reused after a test drive.
void MenuEndOfRace::ToggleTestDriveButtons(bool _enabled)
{
    EndOfRaceRefs& r = *referenceScript;
    Fade(r.nextButtonTransparencyHandler, !_enabled, 0.25f);
    Fade(r.doubleRewardsTransparencyHandler, !_enabled, 0.25f);
    SetClickable(r.nextRaceButton, _enabled);
    SetClickable(r.doubleCoinsButton, _enabled);
}

// Blocks the map, home and double-coins buttons during guided steps. The next button is not
// switched here and only changes its label, since it is the one TutorialPointer points at.
void MenuEndOfRace::ToggleTutorialLock(bool _locked)
{
    EndOfRaceRefs& r = *referenceScript;
    Fade(r.mapButtonTransparencyHandler, _locked, 0.0f);
    Fade(r.homeButtonTransparencyHandler, _locked, 0.0f);
    SetClickable(r.mapButton, !_locked);
    SetClickable(r.homeButton, !_locked);
    // Unlocking must not hand a test drive the double-coins advert it was just denied.
    const Race* race = CurrentRace();
    // Locking applies to every race, but unlocking skips the double-coins button for a test drive.
    // LogRace has already disabled it there, and this method runs later from SlideInRewards.
    const bool testDrive = race != nullptr && race->raceEvent != nullptr &&
                           race->raceEvent->RaceEventType() == RaceEventTypes::TestDrive;
    if (_locked || !testDrive)
    {
        Fade(r.doubleRewardsTransparencyHandler, _locked, 0.0f);
        SetClickable(r.doubleCoinsButton, !_locked);
    }
    SetText(r.raceButtonText, _locked ? "NEXT" : "RACE");
}

// Sets the tutorial lock first, then plays the reward rows half a second apart. The first three
// play without scrolling, and each later row moves the list down by one step.
engine::Coroutine MenuEndOfRace::SlideInRewards()
{
    EndOfRaceRefs& r = *referenceScript;
    if (r.rewardsScroll != nullptr)
        r.rewardsScroll->SetVerticalNormalizedPosition(1.0f);
    const TutorialStep step = TutorialManager::CurrentTutorialStep;
    if (step == TutorialStep::RaceButtonClicked || step == TutorialStep::ThirdRaceWon ||
        step == TutorialStep::LadderRaceButtonClicked || step == TutorialStep::CrewRaceButtonClicked)
    {
        ToggleTutorialLock(true);
        MenuOnboarding* overlay = Overlay();
        // After the crew race the pointer waits until the message is dismissed, so the hand does
        // not appear on top of it. The other guided steps start the pointer directly.
        if (step == TutorialStep::CrewRaceButtonClicked && overlay != nullptr)
        {
            // The message may be dismissed after this menu is gone, so its callback asks the
            // handle before starting the pointer. The dismissal is logged either way.
            engine::Handle<MenuEndOfRace> self(this);
            overlay->DisplayOnboardingLarge("UPGRADES", "That was unlucky, you need to upgrade your ride!",
                                            [self]
                                            {
                                                QMFirebaseManager::Analytics().LogEvent("Onboarding", "value",
                                                                                        "SpeechDismiss4");
                                                if (MenuEndOfRace* menu = self.Get())
                                                    menu->StartCoroutine(menu->TutorialPointer());
                                            });
        }
        else if (step != TutorialStep::CrewRaceButtonClicked)
            StartCoroutine(TutorialPointer());
    }
    else
    {
        ToggleTutorialLock(false);
    }
    co_await engine::NextFrame{};

    const int rows = static_cast<int>(r.slideInAnims.size());
    // The rows after the third share the whole scroll range. With 7 rows the stride is 1 / 4 =
    // 0.25, so rows 4 to 7 scroll to 0.75, 0.5, 0.25 and 0. With three rows or fewer the stride is
    // 0, which avoids a division by zero.
    const float stride = rows > 3 ? 1.0f / static_cast<float>(rows - 3) : 0.0f;
    float position = 1.0f;
    for (int c = 0; c < rows; ++c)
    {
        if (c >= 3)
        {
            // Until the tutorial is complete the sequence ends after the third row, so the list
            // does not scroll while the player is being guided.
            if (!TutorialComplete())
                co_return;
            position -= stride;
            if (r.rewardsScroll != nullptr)
                r.rewardsScroll->SetVerticalNormalizedPosition(position);
        }
        if (engine::Animation* row = r.slideInAnims[static_cast<std::size_t>(c)])
            row->Play();
        co_await engine::WaitForSeconds(0.5f);
    }
}

// Three seconds pass before the hand appears, and the player may have left by then. The overlay,
// the button and the panel are therefore looked up after the waits, not before.
engine::Coroutine MenuEndOfRace::TutorialPointer()
{
    co_await engine::WaitForSeconds(1.0f);
    co_await engine::WaitForSeconds(2.0f);
    MenuOnboarding* overlay = Overlay();
    engine::Button* next = referenceScript != nullptr ? referenceScript->nextRaceButton : nullptr;
    if (overlay == nullptr || next == nullptr || !IsPanelShowing())
        co_return;
    // The offset scales with the screen by integer division: 1920 by 1080 gives 96 and 27 pixels.
    overlay->ShowTapHand(next, engine::Vector2{static_cast<float>(engine::Screen::width() / 20),
                                               static_cast<float>(engine::Screen::height() / 40)});
    overlay->ShowCircle(next, false, false);
}

// The coins are doubled only in the reward callback, so a failed advert leaves the button usable.
// The placement name is captured by value because the callback can run after this function has
// returned.
void MenuEndOfRace::OnDoubleCoinsButtonPressed()
{
    const std::string placement = "EndOfRaceDoubleCoins";
    QMAdMobManager::Rewarded().Show(
        placement,
        [this]
        {
            LockDoubleCoins();
            Result().DoubleCoins();
        },
        [placement]
        {
            if (GameManager::Instance != nullptr)
                GameManager::Instance->OnAdFailed(placement);
        });
}

// Doubling the reputation can bring further level-ups, which join those from the payout. One from
// each makes levelUps 2, and both are shown together on leaving. The button is hidden here, not
// dimmed like the one for coins.
void MenuEndOfRace::OnDoubleRepButtonPressed()
{
    const std::string placement = "EndOfRaceDoubleRep";
    QMAdMobManager::Rewarded().Show(
        placement,
        [this]
        {
            SetShown(referenceScript->doubleRepButton, false);
            levelUps += Result().DoubleXP();
        },
        [placement]
        {
            if (GameManager::Instance != nullptr)
                GameManager::Instance->OnAdFailed(placement);
        });
}

// Returns true when the level-up display has taken over, and the caller must then return at once.
// _exit is the same handler again: on that second run levelUps is 0, so it carries on past this
// call. Without an info bar it returns false, so the player can still leave.
bool MenuEndOfRace::ShowLevelUpsFirst(std::function<void()> _exit)
{
    if (levelUps <= 0)
        return false;
    TopInfoBar* bar = MenuManager::Instance != nullptr ? MenuManager::Instance->topInfoBar : nullptr;
    if (bar == nullptr)
        return false;
    const int count = levelUps;
    // Reset before the display starts, or the handler run by _exit would find the same level-ups
    // again and never get past them.
    levelUps = 0;
    bar->DisplayLevelUp(count, std::move(_exit));
    return true;
}

// True for a won ladder race when exactly two races of that ladder count as completed. The event
// type is tested first because the static_cast is valid only for a ladder event.
bool MenuEndOfRace::IsTourneyRevealCase() const
{
    RaceEvent* event = GameFlowManager::currentRaceEvent;
    return isWinner && event != nullptr && event->RaceEventType() == RaceEventTypes::Ladder &&
           static_cast<LadderRaceEvent*>(event)->RacesCompleted() == 2;
}

// Call it only after IsTourneyRevealCase returned true, since the current event is used without a
// null test.
void MenuEndOfRace::RevealTourneys()
{
    // Copied before EndRace, so the callback does not depend on the current event still being set.
    const CarTiers tier = GameFlowManager::currentRaceEvent->raceTier;
    GameFlowManager::EndRace(
        [tier]
        {
            MenuManager* menus = MenuManager::Instance;
            if (menus == nullptr || menus->raceSelect == nullptr)
                return;
            // The map is shown over the main menu, so the back key never returns to this screen and
            // pays the race out again.
            menus->ClearToMainMenu(true);
            menus->raceSelect->StartCoroutine(menus->raceSelect->DisplayNewTourneys(tier));
        });
}

// Offers free fuel once while hasSeenFuelPopup stays set, either on the fifth play in a row or
// with exactly 2 energy left. Three plays with 2 energy trigger it, three plays with 4 energy do
// not. On true the caller stops, so the race is neither ended nor restarted.
bool MenuEndOfRace::TryFreeFuelPopup(int _plays)
{
    if (TempData::hasSeenFuelPopup || (_plays != 5 && SaveData::Energy() != 2))
        return false;
    TempData::hasSeenFuelPopup = true;
    if (MenuManager::Instance != nullptr)
        MenuManager::Instance->DisplayFreeFuelPopup();
    return true;
}

// The back key acts as the home button, but is ignored until the tutorial is complete so that it
// cannot bypass the guided steps.
void MenuEndOfRace::OnBackButtonPressed()
{
    if (TutorialComplete())
        HomeOnClick();
}

// Pending level-ups come first, because every later branch leaves the screen. Going home also
// breaks the run of consecutive plays that TryFreeFuelPopup looks at.
void MenuEndOfRace::HomeOnClick()
{
    ButtonPress();
    if (ShowLevelUpsFirst([this] { HomeOnClick(); }))
        return;
    TempData::consecutivePlays = 0;
    if (isFake)
    {
        MenuManager::Instance->ClearToMainMenu();
        return;
    }
    if (IsTourneyRevealCase())
    {
        RevealTourneys();
        return;
    }
    GameFlowManager::EndRace([] { MenuManager::Instance->ClearToMainMenu(); });
    GameFlowManager::ShowDialogueScreen(isWinner);
}

void MenuEndOfRace::MapOnClick()
{
    ButtonPress();
    if (ShowLevelUpsFirst([this] { MapOnClick(); }))
        return;
    if (IsTourneyRevealCase())
    {
        RevealTourneys();
        return;
    }
    TempData::consecutivePlays = 0;
    GameFlowManager::EndRace(
        []
        {
            // The stack is cleared first, so the race selection opens over the main menu and going
            // back from it leads there.
            MenuManager::Instance->ClearToMainMenu();
            MenuManager::Instance->ShowRaceSelect();
        });
    GameFlowManager::ShowDialogueScreen(isWinner);
}

// Works through its cases in order, and the first that applies wins: level-ups, tournament reveal,
// tutorial, free fuel, crew race, lost race, next race. Energy is spent only in the last two, so
// the earlier cases cost nothing.
void MenuEndOfRace::NextRaceOnClick()
{
    ButtonPress();
    if (ShowLevelUpsFirst([this] { NextRaceOnClick(); }))
        return;
    if (IsTourneyRevealCase())
    {
        RevealTourneys();
        return;
    }
    TempData::consecutivePlays += 1;
    // Guided steps never chain into another race; they go to the map or home instead. Both of
    // those handlers reset consecutivePlays, so tutorial races do not count toward the free fuel
    // offer.
    if (Step() <= static_cast<int>(TutorialStep::GoalsViewed))
    {
        if (MenuOnboarding* overlay = Overlay(); overlay != nullptr && overlay->referenceScript != nullptr)
        {
            overlay->HideTapHand();
            overlay->HideCircle(true);
        }
        // The step is tested before SkipStep moves the tutorial on. MapOnClick can be called
        // directly because the level-ups and the tournament reveal were dealt with above.
        if (TutorialManager::CurrentTutorialStep == TutorialStep::RaceButtonClicked)
        {
            if (TutorialManager::Instance != nullptr)
                TutorialManager::Instance->SkipStep();
            MapOnClick();
        }
        else
        {
            HomeOnClick();
        }
        return;
    }
    if (TryFreeFuelPopup(TempData::consecutivePlays))
        return;

    const Race* race = CurrentRace();
    const RaceEvent* event = race != nullptr ? race->raceEvent : nullptr;
    // A crew race leads to its dialogue and the main menu whether won or lost, without touching
    // energy.
    if (event != nullptr && event->RaceEventType() == RaceEventTypes::Crew)
    {
        GameFlowManager::ShowDialogueScreen(isWinner);
        GameFlowManager::EndRace([] { MenuManager::Instance->ClearToMainMenu(); });
        return;
    }
    if (!isWinner)
    {
        RestartOnClick();
        return;
    }
    // A true result means the energy is already spent, so the next race has to be started right
    // away. Otherwise the race is ended and the fuel purchase opens over the main menu.
    if (EnoughEnergyForNextRace())
    {
        Hide();
        GameFlowManager::SetNextRace();
        return;
    }
    GameFlowManager::EndRace(
        []
        {
            MenuManager::Instance->ClearToMainMenu();
            MenuManager::Instance->DisplayMenuFuelPurchase();
        });
}

void MenuEndOfRace::RestartOnClick()
{
    const int plays = TempData::consecutivePlays;
    TempData::consecutivePlays = plays + 1;
    if (TryFreeFuelPopup(plays + 1))
        return;
    if (EnoughEnergyForNextRace())
    {
        Hide();
        GameFlowManager::StartRace(true);
        return;
    }
    // The race is not ended here, unlike in NextRaceOnClick when energy is short, so it remains
    // the current race while the fuel purchase is open.
    MenuManager::Instance->DisplayMenuFuelPurchase();
}

// Does more than test: on success it deducts the cost, so call it once and only when a race
// follows. With 5 energy and a cost of 2 it leaves 3 and returns true; with 1 energy it changes
// nothing and returns false. Energy equal to the cost is enough, and without a current event the
// cost is 0.
bool MenuEndOfRace::EnoughEnergyForNextRace()
{
    const RaceEvent* event = GameFlowManager::currentRaceEvent;
    const int cost = event != nullptr ? event->energyCostPerRace : 0;
    if (SaveData::Energy() < cost)
        return false;
    SaveData::SetEnergy(SaveData::Energy() - cost);
    return true;
}

// The base fields are listed first and the prefab is the one addition. The outcome flags and
// levelUps are not listed here, as they are set while the game runs.
void MenuEndOfRace::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
