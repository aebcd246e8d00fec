/*
 * Drives the on-screen race display: it builds the layout on demand, wires pedal, shift and nitro
 * buttons to the race loop, and redraws needle, gauges, gear, speed, timer and progress bars from
 * the player's car each frame. Show resets the state and ContinueShow finishes once the layout
 * stands; the panel itself appears later, when OnUpdate sees that the opening cutscene is over.
 * The car and race loop push zone changes in through SetSliderColour and SetShiftAndLimiter.
 * Needle angles fall as revs rise, so a smaller angle means higher revs throughout. Several parts
 * depend on how far the tutorial has come.
 */
#include "game/Scripts/NMenu/MenuScripts/MenuRace.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/PluginInterface/Firebase/QMAnalyticsParameter.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/PluginInterface/QMRemoteConfigData.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarHelper.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/NitroManager.h"
#include "game/Scripts/Gameplay/RaceGameplayManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuOnboarding.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/NMenu/ReferenceScripts/InGameRefs.h"
#include "game/Scripts/Utility/TransparencyHandler.h"

// Runs during static initialisation and registers the type under this string, which is separate
// from the C++ class name.
static engine::ComponentRegistration<MenuRace> registration("MenuRace");

namespace
{
using engine::Color;

const Color Yellow{1.0f, 0.92f, 0.016f, 1.0f};
const Color Green{0.0f, 1.0f, 0.0f, 1.0f};
const Color Red{1.0f, 0.0f, 0.0f, 1.0f};
const Color White{1.0f, 1.0f, 1.0f, 1.0f};
// Alpha 0, so using it as a glow colour switches the glow off.
const Color Clear{0.0f, 0.0f, 0.0f, 0.0f};

// Turns the tutorial step into a number so AtLeast and AtMost can compare by order. Both include
// the step they are given. Reordering the values of TutorialStep would shift every gate in this
// display.
int Step()
{
    return static_cast<int>(TutorialManager::CurrentTutorialStep);
}
bool AtLeast(TutorialStep _step)
{
    return Step() >= static_cast<int>(_step);
}
bool AtMost(TutorialStep _step)
{
    return Step() <= static_cast<int>(_step);
}

using MenuWidgets::SetShown;
using MenuWidgets::SetText;

// Replaces the whole local rotation, so any x or y tilt on the mark is lost. A widget missing from
// the layout is skipped, as in SetFill.
void RotateZ(engine::Transform* _mark, float _degrees)
{
    if (_mark != nullptr)
        _mark->SetLocalEulerAngles(engine::Vector3{0.0f, 0.0f, _degrees});
}
void SetFill(engine::Image* _image, float _amount)
{
    if (_image != nullptr)
        _image->SetFillAmount(_amount);
}
// Shifts made up to and including TutorialRaceStarted go out under their own event name, which
// keeps the guided first race apart from ordinary ones.
void LogShift(const char* _action, const std::string& _grade)
{
    QMFirebaseManager::Analytics().LogEvent(
        AtMost(TutorialStep::TutorialRaceStarted) ? "IntroRaceShift" : "RaceShift",
        {QMAnalyticsParameter("action", _action), QMAnalyticsParameter("Text", _grade)});
}
} // namespace

// The tens digit is checked first because 11, 12 and 13 take TH although they end in 1, 2 and 3.
// So 11 gives TH, 21 gives ST, and 111 gives TH as well, since 111 / 10 is 11 and its last digit
// is 1.
std::string MenuRace::GetGearSuffix(int _gear)
{
    if ((_gear / 10) % 10 == 1)
        return "TH";
    switch (_gear % 10)
    {
    case 1:
        return "ST";
    case 2:
        return "ND";
    case 3:
        return "RD";
    default:
        return "TH";
    }
}

// Maps the needle angle to a number: the share of the way to -180 is scaled by 9600 and lowered by
// 600. At -90 the ratio is 0.5 and the reading 4200; at -180 or beyond it stays at 9000. A
// positive angle gives a negative ratio and reads the minimum of -600.
int MenuRace::RevsReading(float _tacho)
{
    const float ratio = _tacho / -180.0f;
    const float revs = ratio < 0.0f ? -600.0f : std::min(ratio, 1.0f) * 9600.0f - 600.0f;
    return static_cast<int>(std::floor(revs));
}

void MenuRace::Show(bool _animate)
{
    if (MenuManager::Instance != nullptr && MenuManager::Instance->topInfoBar != nullptr)
        MenuManager::Instance->topInfoBar->Hide();
    // The second argument tells whether the layout is already bound, so a repeated Show can reuse
    // it. The first callback binds the widgets and the second goes on to ContinueShow.
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, true,
        [this](ReferenceScript* _holder)
        {
            // The cast gives null when the holder is of another type; returning false then reports
            // that the layout could not be bound.
            referenceScript = dynamic_cast<InGameRefs*>(_holder);
            if (referenceScript != nullptr)
                SetShown(referenceScript->perfectShiftScale, false);
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

// Puts the display back to its state on the grid, since the layout and its widgets outlive a
// single race. It uses the layout without checking it, so it may run only after the binding step
// in Show has succeeded.
void MenuRace::ContinueShow(bool)
{
    LogPageView("RaceHUD");
    raceGameplayManager = RaceGameplayManager::Instance;
    timer = 0.0f;
    // The race loop steps nothing until the display is up.
    GameFlowManager::canStartRace = true;
    // Hide leaves this flag set. Without the reset, OnUpdate would not bring the panel up for the
    // next race and the next Hide would return at once.
    hiding = false;
    revving = false;
    InGameRefs* r = referenceScript;
    SetText(r->timerText, "");
    // Every race starts in first; the readout must not keep the last race's gear on the grid.
    SetText(r->currentGearText, "1<size=60%>" + GetGearSuffix(1));
    // Controls that belong to the running race start hidden; ActivateShifting, ShowNitro and
    // SwapToMphText bring them in later. Revs are shown first because speed means nothing on the
    // grid.
    SetShown(r->shiftDownButton, false);
    SetShown(r->nitroButton, false);
    SetShown(r->mphHolder, false);
    SetShown(r->outOfNitroObject, false);
    SetShown(r->shiftHelpText, false);
    SetShown(r->revsHolder, true);
    if (raceGameplayManager != nullptr)
    {
        const float start = raceGameplayManager->playerSpawnPoint != nullptr
                                ? raceGameplayManager->playerSpawnPoint->localPosition().z
                                : 0.0f;
        const float end = raceGameplayManager->GetRaceEndPosition();
        // The bars range from the player's spawn z to the finish z, which lets OnUpdate feed them
        // raw z positions with no conversion.
        for (engine::Slider* bar : {r->oppProgressSlider, r->playerProgressSlider})
            if (bar != nullptr)
            {
                bar->SetMinValue(start);
                bar->SetMaxValue(end);
                bar->SetValueWithoutNotify(0.0f);
            }
    }

    // Before the first car is bought the nitro label is left untouched. After that, super nitro
    // wins over unlimited, and the saved count is used only when neither is active. A missing car
    // or save shows x0.
    if (AtLeast(TutorialStep::FirstCarBought))
    {
        const NitroManager* nitro = NitroManager::Instance;
        if (nitro != nullptr && nitro->SuperNitroActive)
        {
            SetText(r->nitroQuantityText, "SUPER");
            SetShown(r->nitroQuantityText, true);
            SetShown(r->nitroInfinityLogo, false);
        }
        else if (nitro != nullptr && nitro->UnlimitedNitroActive)
        {
            SetShown(r->nitroQuantityText, false);
            SetShown(r->nitroInfinityLogo, true);
        }
        else
        {
            const Car* car =
                raceGameplayManager != nullptr && raceGameplayManager->playerController != nullptr
                    ? raceGameplayManager->playerController->carData
                    : nullptr;
            const int count = car != nullptr && car->saveData ? car->saveData->CurrentNitroAmount() : 0;
            SetText(r->nitroQuantityText, "x" + std::to_string(count));
            SetShown(r->nitroQuantityText, true);
            SetShown(r->nitroInfinityLogo, false);
        }
    }

    // The callbacks hold a handle instead of a bare this, and ask it for the menu on each event,
    // so an event arriving after the menu is gone does nothing.
    engine::Handle<MenuRace> self(this);
    if (r->acceleratorEventTrigger != nullptr)
    {
        // Listeners are cleared before being added because ContinueShow runs for each race.
        // Otherwise they would pile up and one press would reach the race loop several times. The
        // three buttons below follow the same pattern.
        r->acceleratorEventTrigger->Clear();
        r->acceleratorEventTrigger->Add(
            engine::EventTrigger::Type::PointerDown,
            [self](engine::PointerEventData&)
            {
                if (MenuRace* menu = self.Get(); menu != nullptr && menu->raceGameplayManager != nullptr)
                {
                    menu->raceGameplayManager->PressGas(true);
                    if (menu->referenceScript->acceleratorPedalButton != nullptr)
                        menu->referenceScript->acceleratorPedalButton->transform()->SetLocalScale(
                            {0.95f, 0.95f, 0.95f});
                }
            });
        r->acceleratorEventTrigger->Add(
            engine::EventTrigger::Type::PointerUp,
            [self](engine::PointerEventData&)
            {
                if (MenuRace* menu = self.Get(); menu != nullptr && menu->raceGameplayManager != nullptr)
                {
                    // Release must undo both halves of the press, the gas and the 0.95 scale, or
                    // the pedal would stay down or look pressed.
                    menu->raceGameplayManager->PressGas(false);
                    if (menu->referenceScript->acceleratorPedalButton != nullptr)
                        menu->referenceScript->acceleratorPedalButton->transform()->SetLocalScale(
                            {1.0f, 1.0f, 1.0f});
                }
            });
    }
    if (r->shiftUpButton != nullptr)
    {
        r->shiftUpButton->onClick.Clear();
        r->shiftUpButton->onClick.Add(
            [self]
            {
                if (MenuRace* menu = self.Get())
                    menu->OnShiftUp();
            });
    }
    if (r->shiftDownButton != nullptr)
    {
        r->shiftDownButton->onClick.Clear();
        r->shiftDownButton->onClick.Add(
            [self]
            {
                if (MenuRace* menu = self.Get())
                    menu->OnShiftDown();
            });
    }
    if (r->nitroButton != nullptr)
    {
        r->nitroButton->onClick.Clear();
        r->nitroButton->onClick.Add(
            [self]
            {
                if (MenuRace* menu = self.Get(); menu != nullptr && menu->raceGameplayManager != nullptr)
                    menu->raceGameplayManager->EnableNitro();
            });
    }
    StartCoroutine(ShowPanelNextFrame());
}

// Sets the scale one frame later, so it has the last word over whatever was done to the panel's
// scale in the frame of the Show call.
engine::Coroutine MenuRace::ShowPanelNextFrame()
{
    co_await engine::NextFrame{};
    if (panel != nullptr)
        panel->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

// Names the base Show explicitly. A plain Show call would reach this class's override, which
// resets the timer and wires the buttons again in the middle of the race sequence.
void MenuRace::PlayShowAnim()
{
    IMenu::Show(true);
    if (referenceScript != nullptr && referenceScript->hudAnim != nullptr)
        referenceScript->hudAnim->Play("ShowHUD");
}

void MenuRace::OnUpdate()
{
    RaceGameplayManager* race = raceGameplayManager;
    if (race == nullptr || referenceScript == nullptr)
        return;
    InGameRefs* r = referenceScript;
    // The panel waits for the cutscene to end and for the FirstTap step. The hiding check keeps
    // this line from reopening the display once Hide has begun.
    if (!race->startingCutscene && !IsPanelShowing() && !hiding && AtLeast(TutorialStep::FirstTap))
        PlayShowAnim();

    if (CarController* car = race->playerController)
    {
        // Below the rest angle the engine is turning faster than idle, so the needle follows the
        // car. The twitch clip is stopped first, because it would otherwise compete for the
        // needle.
        if (car->currentTacho < CarHelper::TachoRest)
        {
            revving = false;
            if (r->needleAnim != nullptr)
                r->needleAnim->Stop();
            RotateZ(r->revNeedle, car->currentTacho);
            // The gauge image covers a full circle, hence 360: an angle of -90 fills a quarter of
            // it.
            SetFill(r->revGaugeFill, car->currentTacho / -360.0f);
        }
        else if (!revving)
        {
            // Reached once each time the needle falls back to rest. The angle is written back into
            // the car, not just drawn, so the display changes car state here. The flag marks that
            // the twitch clip has been started and stays true until the needle leaves rest, so the
            // clip isn't restarted every frame.
            car->currentTacho = CarHelper::TachoRest;
            revving = true;
            if (r->needleAnim != nullptr)
                r->needleAnim->Play("RevNeedleTwitch");
        }

        // The share of nitro time left, or 0 when there is no car data or no nitro time, which
        // also avoids a division by zero. The needle runs from 0 degrees when full through 90 at
        // half to 180 when empty.
        const float nitroTime = car->carData != nullptr ? car->carData->upgradedNitroTime : 0.0f;
        const float f = nitroTime > 0.0f ? car->currentNitro / nitroTime : 0.0f;
        SetFill(r->nitroGauge, f);
        RotateZ(r->nitroNeedleAnchor, 180.0f - 180.0f * f);

        // Called again on each frame for as long as the status stays NitroFinished, so whatever is
        // added to DisableNitro must bear repetition.
        if (car->nitroStatus == CarController::NitroStatus::NitroFinished)
            DisableNitro();

        // After the start, gear, speed and time are updated; before it, only the revs number is.
        if (race->gameStarted)
        {
            const int gear = car->currentTransmission;
            SetText(r->currentGearText, std::to_string(gear) + "<size=60%>" + GetGearSuffix(gear));
            SetText(r->mphText, std::to_string(static_cast<int>(std::floor(car->currentSpeed))));
            // Once the car has finished, the clock stops adding up and the label keeps the final
            // time.
            if (!car->isFinished)
            {
                timer += TempData::deltaTime;
                char buffer[32];
                std::snprintf(buffer, sizeof(buffer), "%.3f", static_cast<double>(timer));
                SetText(r->timerText, buffer);
            }
        }
        else
            SetText(r->revsText, std::to_string(RevsReading(car->currentTacho)));
    }

    if (r->oppProgressSlider != nullptr)
        r->oppProgressSlider->SetValueWithoutNotify(TempData::opponentPosition.z);
    if (r->playerProgressSlider != nullptr)
        r->playerProgressSlider->SetValueWithoutNotify(TempData::playerPosition.z);
}

// Picks the prompt text and glow from the needle's zone and from which side of the gear's shift
// point it is on. As angles fall with rising revs, t < s means the needle has passed the point:
// with s at -150, -155 is past it and -145 still short. Returns true when widgets or the car are
// missing, so the caller still sets its colours.
bool MenuRace::SetShiftHelpText(TachoPosition _position)
{
    InGameRefs* r = referenceScript;
    RaceGameplayManager* race = raceGameplayManager;
    CarController* car = race != nullptr ? race->playerController : nullptr;
    if (r == nullptr || car == nullptr || r->shiftHelpText == nullptr)
        return true;
    engine::Text* prompt = r->shiftHelpText;
    const int gear = car->currentTransmission;
    const float s = CarHelper::GetGearShiftPosition(gear);
    const float t = car->currentTacho;
    const bool started = race->gameStarted;
    switch (_position)
    {
    // The good zone lies on both sides of the perfect one, so the side decides the text. Past the
    // point means shift now, or lower the revs before the start; short of it means get ready, or
    // raise them.
    case TachoPosition::Good:
        prompt->glowColor = orange;
        prompt->SetText(started ? (t < s ? shiftNowText : getReadyText)
                                : (t < s ? lowerRevsText : increaseRevsText));
        break;
    case TachoPosition::Perfect:
        prompt->glowColor = darkGreen;
        if (!started || race->hasPlayerFinished)
        {
            if (TutorialManager::CurrentTutorialStep == TutorialStep::FirstTap)
            {
                // This zone can be reported again while the hold is being timed. Starting a second
                // routine would run two countdowns at once, so a running one is left alone.
                if (!revTutorial.IsRunning())
                    revTutorial = StartCoroutine(TryProgressRevTutorial());
            }
            else
            {
                prompt->SetText(holdRevsText);
                // Holding the perfect zone releases the countdown directly here. During FirstTap,
                // TryProgressRevTutorial sets the same flag, but only after the revs have been
                // held long enough.
                race->readyToStartCountdown = true;
            }
        }
        else if (TutorialManager::CurrentTutorialStep == TutorialStep::TutorialRaceStarted && gear == 1 &&
                 std::fabs(engine::Time::timeScale() - 1.0f) < 0.01f &&
                 t < s + CarHelper::GetPerfectShiftRange(gear) / 360.0f)
        {
            prompt->SetText(shiftWhenInGreenText);
            engine::Time::SetTimeScale(0.0f);
            MenuOnboarding* overlay =
                TutorialManager::Instance != nullptr ? TutorialManager::Instance->onboardingPopups : nullptr;
            if (overlay != nullptr && r->shiftUpButton != nullptr)
            {
                overlay->ShowCircle(r->shiftUpButton, false, true);
                // The hand is moved right by a fortieth of the screen width, in whole pixels: 48
                // on a screen 1920 wide.
                overlay->ShowTapHand(r->shiftUpButton,
                                     engine::Vector2{static_cast<float>(engine::Screen::width() / 40), 0.0f});
            }
        }
        else if (engine::Time::timeScale() != 0.0f)
            prompt->SetText(shiftNowText);
        break;
    case TachoPosition::Limiter:
        prompt->glowColor = Red;
        prompt->SetText(started ? shiftNowText : lowerRevsText);
        break;
    case TachoPosition::Other:
        prompt->glowColor = Clear;
        if (started)
        {
            if (t < s)
                prompt->SetText(shiftNowText);
            else
            {
                // In a running race with the needle still short of the shift point there is
                // nothing to advise, so the prompt is hidden. This is the only path that returns
                // false.
                prompt->gameObject()->SetActive(false);
                return false;
            }
        }
        else
            prompt->SetText(t < s ? lowerRevsText : increaseRevsText);
        break;
    }
    prompt->gameObject()->SetActive(true);
    return true;
}

// Passes the zone on to the prompt first, then colours the readout and picks the indicator sprite.
// When the prompt was hidden it stops there and leaves colour and indicator as they were.
void MenuRace::SetSliderColour(TachoPosition _position)
{
    if (referenceScript == nullptr)
        return;
    if (!SetShiftHelpText(_position))
        return;
    InGameRefs* r = referenceScript;
    switch (_position)
    {
    case TachoPosition::Good:
        SetTextColour(Yellow);
        if (r->shiftIndicator != nullptr)
            r->shiftIndicator->sprite = r->orangeShiftIndicator;
        SetShown(r->shiftIndicator, true);
        break;
    case TachoPosition::Perfect:
        SetTextColour(Green);
        if (r->shiftIndicator != nullptr)
            r->shiftIndicator->sprite = r->greenShiftIndicator;
        SetShown(r->shiftIndicator, true);
        break;
    case TachoPosition::Limiter:
        SetTextColour(Red);
        if (r->shiftIndicator != nullptr)
            r->shiftIndicator->sprite = r->redShiftIndicator;
        SetShown(r->shiftIndicator, true);
        break;
    case TachoPosition::Other:
        SetTextColour(White);
        SetShown(r->shiftIndicator, false);
        break;
    }
}

// Colours the gauge together with the number currently in use: speed once the race has started,
// revs before. The caller must have checked that the layout is bound.
void MenuRace::SetTextColour(const engine::Color& _colour)
{
    InGameRefs* r = referenceScript;
    if (r->revGaugeFill != nullptr)
        r->revGaugeFill->color = _colour;
    const bool started = raceGameplayManager != nullptr && raceGameplayManager->gameStarted;
    if (engine::Text* readout = started ? r->mphText : r->revsText)
        readout->color = _colour;
}

void MenuRace::SetShiftAndLimiter(int _gear, float _maxSpeedLimiter)
{
    if (referenceScript != nullptr)
    {
        ApplyShiftAndLimiter(_gear, _maxSpeedLimiter);
        return;
    }
    // The car can be set up before the display first shows: build the layout, then apply.
    ShowWithLayout(
        menuPrefab, false, true,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<InGameRefs*>(_holder);
            if (referenceScript != nullptr)
                SetShown(referenceScript->perfectShiftScale, false);
            // Same binding as in Show. The gear and limit are captured by value, because the
            // second callback may run after this call has returned.
            return referenceScript != nullptr;
        },
        [this, _gear, _maxSpeedLimiter] { ApplyShiftAndLimiter(_gear, _maxSpeedLimiter); });
}

// Moves the shift mark to the gear's shift angle and decides whether shifting up makes sense at
// all. The previous zone animation is stopped first, or two routines would write the same fills.
void MenuRace::ApplyShiftAndLimiter(int _gear, float _maxSpeedLimiter)
{
    InGameRefs* r = referenceScript;
    const float target = CarHelper::GetGearShiftPosition(_gear);
    RotateZ(r->shiftArea, target);
    StopCoroutine(zoneAnimation);
    // A limiter angle at or below the target means the car can reach the shift point before its
    // top speed stops it. If not, or from sixth gear on, the red area marks the top speed, the up
    // button goes and no shift zones are drawn.
    if (_gear <= 5 && _maxSpeedLimiter <= target)
    {
        // The limiter area fills from the given angle down to -180 as a share of a full circle:
        // -150 gives 30 / 360, about 0.083, and -180 gives nothing.
        SetFill(r->limiterArea, (CarHelper::GetLimiterPosition(_gear) + 180.0f) / 360.0f);
        zoneAnimation = StartCoroutine(IAnimateShiftTargets(_gear, true));
    }
    else
    {
        SetFill(r->limiterArea, (_maxSpeedLimiter + 180.0f) / 360.0f);
        SetShown(r->shiftUpButton, false);
        zoneAnimation = StartCoroutine(IAnimateShiftTargets(_gear, false));
    }
}

engine::Coroutine MenuRace::IAnimateShiftTargets(int _gear, bool _show)
{
    InGameRefs* r = referenceScript;
    for (engine::Image* zone : {r->orangeZoneRight, r->orangeZoneLeft, r->greenZoneRight, r->greenZoneLeft})
        SetFill(zone, 0.0f);
    if (!_show)
        co_return;
    const float green = CarHelper::GetPerfectShiftRange(_gear) / 180.0f;
    const float orangeWidth = CarHelper::GetGoodShiftRange(_gear) / 180.0f;
    float time = 0.0f;
    while (time < 1.0f)
    {
        time += TempData::deltaTime / 0.3f;
        const float o = engine::Mathf::Clamp01(2.0f * time) * orangeWidth;
        // Clamping matters on the last step, where time usually overshoots 1; the fills then land
        // exactly on their full widths.
        const float g = engine::Mathf::Clamp01(2.0f * (time - 0.5f)) * green;
        SetFill(r->orangeZoneRight, o);
        SetFill(r->orangeZoneLeft, o);
        SetFill(r->greenZoneRight, g);
        SetFill(r->greenZoneLeft, g);
        co_await engine::NextFrame{};
    }
}

// Counts down the configured hold time while the needle stays in the perfect zone. Leaving the
// zone ends the routine, and the next report of the perfect zone starts again with the full time.
// Only a complete hold advances the tutorial and releases the countdown.
engine::Coroutine MenuRace::TryProgressRevTutorial()
{
    float hold = QMRemoteConfigData::TutorialRevTime();
    while (hold > 0.0f)
    {
        engine::Debug::Log("Rev hold: " + std::to_string(hold));
        hold -= TempData::deltaTime;
        co_await engine::NextFrame{};
        // The car is looked up again after each wait, since it may have changed or gone in the
        // meantime.
        CarController* car = raceGameplayManager != nullptr ? raceGameplayManager->playerController : nullptr;
        if (car == nullptr || car->GetTachoPosition() != TachoPosition::Perfect)
        {
            revTutorial = {};
            co_return;
        }
    }
    if (referenceScript != nullptr && referenceScript->shiftHelpText != nullptr)
        referenceScript->shiftHelpText->SetText(holdRevsText);
    if (TutorialManager::Instance != nullptr)
        TutorialManager::Instance->CheckAndProgress(TutorialStep::FirstTap);
    if (raceGameplayManager != nullptr)
        raceGameplayManager->readyToStartCountdown = true;
    revTutorial = {};
}

// Plays the press, asks the race loop to shift, then grades the result. The button moves even when
// the shift is refused, while text, score and analytics follow only a shift that took place.
void MenuRace::OnShiftUp()
{
    InGameRefs* r = referenceScript;
    RaceGameplayManager* race = raceGameplayManager;
    if (r->shiftUpButton != nullptr)
        StartCoroutine(PressAnimation(r->shiftUpButton->transform()));
    CarController* car = race != nullptr ? race->playerController : nullptr;
    if (car == nullptr)
        return;
    // Up to the tutorial race, taps outside the marked zones are ignored, so a beginner can't
    // waste a gear.
    if (AtMost(TutorialStep::TutorialRaceStarted) && car->GetTachoPosition() == TachoPosition::Other)
        return;
    if (!race->SwitchGear(true))
        return;
    std::string grade;
    switch (car->GetShiftResult())
    {
    // Slightly early and slightly late count the same. The analytics grade is "great" although the
    // player reads GOOD SHIFT, so the two wordings should not be matched against each other.
    case CarController::ShiftResult::Early:
    case CarController::ShiftResult::Late:
        GameFlowManager::raceResult.AddGoodShift();
        SetText(r->shiftResultText, "GOOD SHIFT");
        grade = "great";
        break;
    case CarController::ShiftResult::Perfect:
        SetText(r->shiftResultText, "PERFECT SHIFT!");
        SetShown(r->perfectShiftScale, true);
        GameFlowManager::raceResult.AddPerfectShift();
        if (MenuAudioController::Instance != nullptr)
            MenuAudioController::Instance->PlayPerfectShift();
        grade = "perfect";
        break;
    case CarController::ShiftResult::Miss:
        SetText(r->shiftResultText, "POOR SHIFT");
        grade = "poor";
        break;
    }
    LogShift("up", grade);
    if (car->currentTransmission == 2 && AtLeast(TutorialStep::OwnCarTextProgressed) && r->hudAnim != nullptr)
        r->hudAnim->Play("ShowShiftDown");
    // The grade is shown only while the car is more than 5 below its top speed: with a top of 200
    // it appears at 194 but not at 196. Without car data the top is 0, and this call shows no
    // grade.
    const float top = car->carData != nullptr ? static_cast<float>(car->carData->upgradedMaxSpeed) : 0.0f;
    if (car->currentSpeed < top - 5.0f)
        ShowGradeBriefly();
}

// Shifting down isn't graded and the result of SwitchGear is not looked at, so the event records
// the tap, whether or not the gear changed.
void MenuRace::OnShiftDown()
{
    if (raceGameplayManager != nullptr)
        raceGameplayManager->SwitchGear(false);
    if (referenceScript->shiftDownButton != nullptr)
        StartCoroutine(PressAnimation(referenceScript->shiftDownButton->transform()));
    LogShift("down", "n/a");
}

// Lowers the button by 20 units and brings it back, each way taking a fifteenth of a second. The
// button is held by handle because it can be destroyed between frames.
engine::Coroutine MenuRace::PressAnimation(engine::Transform* _button)
{
    engine::Handle<engine::GameObject> button(_button->gameObject());
    const engine::Vector3 start = _button->localPosition();
    const engine::Vector3 down{start.x, start.y - 20.0f, start.z};
    auto place = [&](float _t)
    {
        if (engine::GameObject* o = button.Get())
            o->transform()->SetLocalPosition(
                engine::Vector3{start.x, start.y + (down.y - start.y) * _t, start.z});
    };
    for (float t = 0.0f; t < 1.0f; t += TempData::deltaTime * 15.0f)
    {
        place(t);
        co_await engine::NextFrame{};
    }
    for (float t = 1.0f; t > 0.0f; t -= TempData::deltaTime * 15.0f)
    {
        place(t);
        co_await engine::NextFrame{};
    }
    // The loop ends before writing t = 0, so the exact starting position is restored here.
    if (engine::GameObject* o = button.Get())
        o->transform()->SetLocalPosition(start);
}

// Expects the grade text to be set already. Stopping the earlier hide gives a new grade its full
// half second, instead of vanishing when the previous one's time runs out.
void MenuRace::ShowGradeBriefly()
{
    SetShown(referenceScript->shiftResultText, true);
    StopCoroutine(gradeHide);
    gradeHide = StartCoroutine(HideGradeAfter());
}

engine::Coroutine MenuRace::HideGradeAfter()
{
    // Waits in real time, so a changed time scale doesn't alter how long the grade stays up.
    co_await engine::WaitForSecondsRealtime(0.5f);
    if (referenceScript != nullptr)
    {
        SetShown(referenceScript->shiftResultText, false);
        SetShown(referenceScript->perfectShiftScale, false);
    }
}

// Grades the launch with the widgets used for shifts. The perfect start is tested first, so it
// wins if both flags are set, and it is the only launch counted in the race result here.
void MenuRace::SetRaceStarted()
{
    if (referenceScript == nullptr || raceGameplayManager == nullptr)
        return;
    InGameRefs* r = referenceScript;
    if (raceGameplayManager->playerPerfectStart)
    {
        SetText(r->shiftResultText, "PERFECT LAUNCH!");
        SetShown(r->perfectShiftScale, true);
        GameFlowManager::raceResult.AddPerfectStart();
        if (MenuAudioController::Instance != nullptr)
            MenuAudioController::Instance->PlayPerfectShift();
    }
    else if (raceGameplayManager->playerGoodStart)
        SetText(r->shiftResultText, "GOOD LAUNCH");
    else
        SetText(r->shiftResultText, "POOR LAUNCH");
    ShowGradeBriefly();
}

void MenuRace::ActivateShifting(bool _canNitro)
{
    StartCoroutine(ActivateShiftingRoutine(_canNitro));
}

engine::Coroutine MenuRace::ActivateShiftingRoutine(bool _canNitro)
{
    co_await engine::NextFrame{};
    if (referenceScript == nullptr)
        co_return;
    if (referenceScript->hudAnim != nullptr)
        referenceScript->hudAnim->Play("SwapToGears");
    const CarController* car =
        raceGameplayManager != nullptr ? raceGameplayManager->playerController : nullptr;
    // The down button needs a lower gear to go to, so it appears from second gear on, and only
    // once the tutorial has reached OwnCarTextProgressed.
    SetShown(referenceScript->shiftDownButton,
             car != nullptr && car->currentTransmission >= 2 && AtLeast(TutorialStep::OwnCarTextProgressed));
    if (AtLeast(TutorialStep::ThirdRaceWon))
        ShowNitro(_canNitro);
}

void MenuRace::SwapToMphText()
{
    if (referenceScript == nullptr)
        return;
    SetShown(referenceScript->revsHolder, false);
    SetShown(referenceScript->mphHolder, true);
}

void MenuRace::ToggleWheelSpin(bool _on)
{
    if (referenceScript != nullptr)
        SetShown(referenceScript->wheelSpinIcon, _on);
}

// Switches both buttons together without looking at gear or tutorial step, unlike
// ActivateShifting.
void MenuRace::ToggleShifting(bool _enable)
{
    if (referenceScript == nullptr)
        return;
    SetShown(referenceScript->shiftUpButton, _enable);
    SetShown(referenceScript->shiftDownButton, _enable);
}

// The button appears and can be pressed in either case; _canNitro decides only whether the boost
// animation and the disc show that nitro is available.
void MenuRace::ShowNitro(bool _canNitro)
{
    InGameRefs* r = referenceScript;
    if (r == nullptr || r->nitroButton == nullptr)
        return;
    SetShown(r->nitroButton, true);
    r->nitroButton->SetInteractable(true);
    SetShown(r->nitroGlow, false);
    if (r->boostPlayAnim != nullptr)
        r->boostPlayAnim->SetEnabled(_canNitro);
    SetShown(r->nitroDisc, _canNitro);
    if (r->nitroTransparencyHandler != nullptr)
        r->nitroTransparencyHandler->ToggleTransparency(false, 0.25f);
}

// Swaps the disc for the glow while boosting and reads the amount from the save again, so the
// label reflects what is left at this moment.
void MenuRace::SetNitroButtonBoosting()
{
    InGameRefs* r = referenceScript;
    if (r == nullptr)
        return;
    if (r->boostPlayAnim != nullptr)
        r->boostPlayAnim->SetEnabled(true);
    SetShown(r->nitroDisc, false);
    SetShown(r->nitroGlow, true);
    const CarController* car =
        raceGameplayManager != nullptr ? raceGameplayManager->playerController : nullptr;
    const int count = car != nullptr && car->carData != nullptr && car->carData->saveData
                          ? car->carData->saveData->CurrentNitroAmount()
                          : 0;
    SetText(r->nitroQuantityText, "x" + std::to_string(count));
}

// Greys the button out but leaves it visible. The layout isn't checked here, as OnUpdate has
// already done so before calling.
void MenuRace::DisableNitro()
{
    InGameRefs* r = referenceScript;
    if (r->boostPlayAnim != nullptr)
        r->boostPlayAnim->SetEnabled(false);
    SetShown(r->nitroDisc, false);
    SetShown(r->nitroGlow, false);
    if (r->nitroButton != nullptr)
        r->nitroButton->SetInteractable(false);
    if (r->nitroTransparencyHandler != nullptr)
        r->nitroTransparencyHandler->ToggleTransparency(true, 0.25f);
}

void MenuRace::EnableOutOfNitroObject()
{
    if (referenceScript != nullptr)
        SetShown(referenceScript->outOfNitroObject, true);
}

void MenuRace::Hide()
{
    // The race loop asks every frame near the finish.
    if (hiding || referenceScript == nullptr)
        return;
    // Stays set until the next ContinueShow, so repeated calls return early and OnUpdate doesn't
    // replay the entry clip.
    hiding = true;
    InGameRefs* r = referenceScript;
    // Input is cut off before the clip starts, so taps on the controls as they leave no longer
    // reach the race loop.
    for (engine::Button* button : {r->shiftUpButton, r->shiftDownButton, r->nitroButton})
        if (button != nullptr)
            button->onClick.Clear();
    if (r->acceleratorEventTrigger != nullptr)
        r->acceleratorEventTrigger->Clear();
    if (r->hudAnim != nullptr)
        r->hudAnim->Play("HideHUD");
    StartCoroutine(HideAfterClip());
}

// Delays the base Hide by half a second to leave time for the HideHUD clip; a longer clip would
// need a longer wait.
engine::Coroutine MenuRace::HideAfterClip()
{
    co_await engine::WaitForSeconds(0.5f);
    IMenu::Hide();
}

void MenuRace::OnBackButtonPressed() {}

// Only the prefab is added to the base fields. The layout pointer, flags and timer are runtime
// state that Show sets up again.
void MenuRace::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
