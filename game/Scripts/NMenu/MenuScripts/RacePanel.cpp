/*
 * Fills one row of a race list and carries the player from picking that row to starting its race.
 * A SetPanelValues overload stores the event and one race, decides whether the row is open, won or
 * locked, and selects an open row at once. Selecting passes prize, energy cost and difficulty to
 * the owning list, with callbacks that lead back here to start or skip the race. Each fill sets
 * one of the three race pointers and clears the other two, because the prize and the start depend
 * on which one is set. The owner must be set before the fill, or nothing gets selected.
 */
#include "game/Scripts/NMenu/MenuScripts/RacePanel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Helpers/AffordCheckType.h"
#include "game/Scripts/Helpers/MiscHelper.h"
#include "game/Scripts/NMenu/MenuComponents/NitroEmptyPopup.h"
#include "game/Scripts/NMenu/MenuComponents/QMMsgBox.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRaceSelect.h"
#include "game/Scripts/NMenu/MenuScripts/RaceEventButton.h"
#include "game/Scripts/NMenu/MenuScripts/RaceListPanel.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/LadderEvent.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/RegulationDifficulties.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "game/Scripts/Races/TourneyEvent.h"
#include "game/Scripts/Races/TourneyRaceEvent.h"
#include "game/Scripts/Races/TrackLoader.h"
#include "game/Scripts/Races/TrackType.h"

static engine::ComponentRegistration<RacePanel> registration("RacePanel");

namespace
{
// False when there is no TutorialManager, so callers then act as they do outside the tutorial.
bool TutorialAdvances(TutorialStep _step)
{
    return TutorialManager::Instance != nullptr && TutorialManager::Instance->CheckAndProgress(_step);
}

// The tutorial's own races run on a fixed track; none otherwise.
SceneReference TutorialTrack(TutorialStep _paidAt, TrackType _track)
{
    return TutorialAdvances(_paidAt) ? TrackLoader::GetTrackScene(_track) : SceneReference{};
}

const engine::Color Black{0.0f, 0.0f, 0.0f, 1.0f};

using MenuWidgets::SetShown;
using MenuWidgets::SetText;

// Sizes are compared first because std::equal reads as many characters from the second string as
// the first one has. The unsigned char parameters keep negative char values away from tolower,
// which is undefined for them.
bool SameIgnoringCase(const std::string& _a, const char* _b)
{
    const std::string b(_b);
    return _a.size() == b.size() && std::equal(_a.begin(), _a.end(), b.begin(),
                                               [](unsigned char _x, unsigned char _y)
                                               { return std::tolower(_x) == std::tolower(_y); });
}
void Scale(engine::Transform* _transform, float _scale)
{
    _transform->SetLocalScale(engine::Vector3{_scale, _scale, _scale});
}
// Matches by address, not by content: the race must be an element of this event's own vector, and
// a copy gives -1. The third element gives 2.
template <class Event> int IndexOf(const Event* _event, const void* _race)
{
    for (std::size_t i = 0; i < _event->races.size(); ++i)
        if (&_event->races[i] == _race)
            return static_cast<int>(i);
    return -1;
}
} // namespace

void RacePanel::Awake()
{
    Wire();
}

// Called from Awake and from every fill, since a row may be filled before its Awake has run. The
// flag keeps a second listener off the button, and without a button it stays false so that a later
// call can try again.
void RacePanel::Wire()
{
    if (wired || raceSelectButton == nullptr)
        return;
    raceSelectButton->onClick.Add([this] { RaceSelectButtonOnClick(); }, this);
    wired = true;
}

void RacePanel::SetPanelValues(RegulationRaceEvent* _event, const RegulationDifficulties* _difficulty)
{
    Wire();
    // Comes before the lock is decided, because ToggleCompleted also writes isLocked.
    ToggleCompleted(false);
    if (raceSelectButton != nullptr)
        raceSelectButton->SetInteractable(true);
    SetText(moneyToGainText, engine::TextFormat::Format("+{0}", _difficulty->coinRewardPerRace));
    raceEvent = _event;
    regulationDifficulty = _difficulty;
    ladderRace = nullptr;
    tourneyRace = nullptr;

    // Crew progress is found through the crew tile of the same tier on the race map. If any link
    // is absent, wins count as 0 and a row that needs at least one win stays locked.
    const RaceEventButton* crewTile = owner != nullptr && owner->owner != nullptr
                                          ? owner->owner->GetCrewButtonForTier(_event->raceTier)
                                          : nullptr;
    auto* crew = crewTile != nullptr ? dynamic_cast<CrewRaceEvent*>(crewTile->eventDataObject) : nullptr;
    const int wins = crew != nullptr ? crew->RacesCompleted() : 0;
    // The title alone picks the difficulty: Amateur is open without a look at crew wins, and
    // anything other than Amateur or Rookie is treated as Pro.
    if (SameIgnoringCase(_difficulty->title, "Amateur"))
    {
        SetText(raceTitleText, "Amateur");
        raceDifficulty = RaceDifficulty::Easy;
        ToggleLocked(false);
    }
    else
    {
        const bool rookie = SameIgnoringCase(_difficulty->title, "Rookie");
        SetText(raceTitleText, rookie ? "Rookie" : "Pro");
        raceDifficulty = rookie ? RaceDifficulty::Medium : RaceDifficulty::Hard;
        // With 2 wins and 3 needed the row is locked and reads "Beat CREW 3 to unlock"; the third
        // win opens it.
        const bool locked = wins < _difficulty->crewWinsNeededToUnlock;
        ToggleLocked(locked);
        if (locked)
            SetText(lockedText, engine::TextFormat::Format("Beat CREW {0} to unlock",
                                                           _difficulty->crewWinsNeededToUnlock));
    }
    SetDifficulty(raceDifficulty);
    energyCost = _event->energyCostPerRace;
    // Every unlocked row selects itself as it is filled, so with several open rows the last one
    // filled is the last to hand its values to the shared panel.
    if (!isLocked)
        RaceSelectButtonOnClick();
    TutorialAdvances(TutorialStep::RacesSelected);
}

namespace
{
// Shared by ladder and tournament rows. The caller sets ladderRace or tourneyRace first, because
// an open row is selected in here and its prize is read from them.
template <class Event, class Entry>
void FillRaceRow(RacePanel& _row, Event* _event, Entry* _race, const char* _lockedFormat, bool _indexMinusOne)
{
    // These rows are not picked by tapping: the one open race is selected from code below.
    if (_row.raceSelectButton != nullptr)
        _row.raceSelectButton->SetInteractable(false);
    SetText(_row.raceTitleText, _race->title);
    SetText(_row.moneyToGainText, engine::TextFormat::Format("+{0}", _race->coinReward));
    _row.raceEvent = _event;
    _row.regulationDifficulty = nullptr;
    _row.raceDifficulty = MenuRaceSelect::GetRaceDifficulty(_race->opponentCar);
    _row.SetDifficulty(_row.raceDifficulty);
    _row.energyCost = _race->energyCost;
    // Races are played in order, so the number completed is also the index of the next one: after
    // two wins the row at index 2 is open.
    const int i = IndexOf(_event, _race);
    if (i == _event->RacesCompleted())
    {
        _row.ToggleLocked(false);
        _row.ToggleCompleted(false);
        _row.RaceSelectButtonOnClick();
    }
    else if (_race->hasWon)
    {
        // The order matters, as both toggles write isLocked and the last call wins. A won row must
        // end up locked against selection, though its lock picture is hidden.
        _row.ToggleLocked(false);
        _row.ToggleCompleted(true);
    }
    else
    {
        // Here the lock has to come last, or ToggleCompleted(false) would leave the row
        // selectable.
        _row.ToggleCompleted(false);
        _row.ToggleLocked(true);
        // The race to beat is the one before this row; players count races from one, so it is number i.
        SetText(_row.lockedText,
                _indexMinusOne ? engine::TextFormat::Format(_lockedFormat, i) : std::string(_lockedFormat));
    }
}
} // namespace

void RacePanel::SetPanelValues(LadderRaceEvent* _event, LadderEvent* _race)
{
    Wire();
    ladderRace = _race;
    tourneyRace = nullptr;
    FillRaceRow(*this, _event, _race, "Beat LADDER {0} to unlock", true);
    TutorialAdvances(TutorialStep::RacesSelectedFour);
}

void RacePanel::SetPanelValues(TourneyRaceEvent* _event, TourneyEvent* _race)
{
    Wire();
    tourneyRace = _race;
    ladderRace = nullptr;
    // Back to normal size before the fill, which enlarges the row again if it turns out to be the
    // open one.
    Scale(transform(), 1.0f);
    FillRaceRow(*this, _event, _race, "Win previous race to unlock", false);
}

// Easy lights one pip green, Medium two orange, and any other value all three red; unlit pips are
// black. The colours belong to the screen, so without an owner chain or three image slots nothing
// changes.
void RacePanel::SetDifficulty(RaceDifficulty _difficulty)
{
    if (owner == nullptr || owner->owner == nullptr || difficultyImages.size() < 3)
        return;
    const MenuRaceSelect& s = *owner->owner;
    const std::array<engine::Color, 3> pips =
        _difficulty == RaceDifficulty::Easy     ? std::array{s.greenColour, Black, Black}
        : _difficulty == RaceDifficulty::Medium ? std::array{s.orangeColour, s.orangeColour, Black}
                                                : std::array{s.redColour, s.redColour, s.redColour};
    for (std::size_t i = 0; i < 3; ++i)
        if (difficultyImages[i] != nullptr)
            difficultyImages[i]->color = pips[i];
}

// Completed rows count as locked too, so a won race cannot be selected again.
void RacePanel::ToggleCompleted(bool _completed)
{
    SetShown(completedGO, _completed);
    isLocked = _completed;
}

void RacePanel::ToggleLocked(bool _locked)
{
    SetShown(lockedGO, _locked);
    isLocked = _locked;
}

// Runs on a tap and also straight from the fills. The callbacks it hands over capture this row, so
// the row must live as long as the list can call them.
void RacePanel::RaceSelectButtonOnClick()
{
    if (isLocked || owner == nullptr || raceEvent == nullptr)
        return;
    int prize = 0;
    if (ladderRace != nullptr)
        prize = ladderRace->coinReward;
    else if (tourneyRace != nullptr)
        prize = tourneyRace->coinReward;
    else if (regulationDifficulty != nullptr)
        prize = regulationDifficulty->coinRewardPerRace;
    owner->UpdateRacePanel(
        raceEvent->RaceEventType(), static_cast<float>(energyCost), prize, raceDifficulty,
        [this] { RaceButtonOnClick(); }, [this] { DevSkipOnClick(); });
    SetShown(selectedGO, true);
    Scale(transform(), 1.1f);
}

void RacePanel::RaceButtonOnClick()
{
    const CarData* data =
        CarsManager::Instance != nullptr ? CarsManager::Instance->CurrentCarData() : nullptr;
    MenuManager* menus = MenuManager::Instance;
    // The empty-nitro popup appears only once the tutorial is complete. The race then waits for
    // the popup's callback instead of starting here.
    if (TutorialManager::CurrentTutorialStep == TutorialStep::TutorialComplete && data != nullptr &&
        data->CurrentNitroAmount() == 0 && menus != nullptr && menus->nitroEmptyPopup != nullptr)
    {
        menus->nitroEmptyPopup->ShowPopup(RefillButtonType::Gold, 3, false, [this] { StartRace(); });
        return;
    }
    StartRace();
}

void RacePanel::StartRace()
{
    if (raceEvent == nullptr)
        return;
    GameFlowManager::currentRaceEvent = raceEvent;
    // The casts in each case rely on RaceEventType agreeing with the event's real class.
    switch (raceEvent->RaceEventType())
    {
    case RaceEventTypes::Regulation:
        // The null check stands first so that no energy is spent when there is no difficulty to
        // race.
        if (regulationDifficulty == nullptr || !MiscHelper::TryAndBuy(AffordCheckType::Energy, energyCost))
            return;
        GameFlowManager::StartRegulationRace(
            static_cast<RegulationRaceEvent*>(raceEvent), regulationDifficulty, false,
            TutorialTrack(TutorialStep::RegulationSelected, TrackType::Track1Day));
        break;
    case RaceEventTypes::Ladder:
        if (ladderRace == nullptr)
            return;
        // Checked before the purchase, so a race already won costs no energy.
        if (ladderRace->hasWon)
        {
            QMMsgBox::Show("Already Complete!",
                           "This ladder race has already been completed. Please choose another race.");
            return;
        }
        if (!MiscHelper::TryAndBuy(AffordCheckType::Energy, energyCost))
            return;
        GameFlowManager::StartLadderRace(static_cast<LadderRaceEvent*>(raceEvent), ladderRace, false,
                                         TutorialTrack(TutorialStep::LadderSelected, TrackType::Track1Night));
        break;
    case RaceEventTypes::Tournament:
        if (tourneyRace == nullptr)
            return;
        if (tourneyRace->hasWon)
        {
            QMMsgBox::Show("Already Complete!",
                           "This tournament race has already been completed. Please choose another race.");
            return;
        }
        if (!MiscHelper::TryAndBuy(AffordCheckType::Energy, energyCost))
            return;
        GameFlowManager::StartTourneyRace(static_cast<TourneyRaceEvent*>(raceEvent), tourneyRace, false,
                                          SceneReference{});
        break;
    // Other event types, crew races among them, are not started from a row.
    default:
        break;
    }
}

// Undoes the mark and the 1.1 scale that selecting the row applied.
void RacePanel::TryDisableSelect()
{
    SetShown(selectedGO, false);
    Scale(transform(), 1.0f);
}

void RacePanel::Reflect(engine::Fields& _fields)
{
    // Only widget references are listed; the event, race, owner and lock state are set from code
    // for each row.
    _fields.Field("raceTitleText", raceTitleText);
    _fields.Field("moneyToGainText", moneyToGainText);
    _fields.Field("lockedText", lockedText);
    _fields.Field("raceSelectButton", raceSelectButton);
    _fields.Field("difficultyImages", difficultyImages);
    _fields.Field("selectedGO", selectedGO);
    _fields.Field("completedGO", completedGO);
    _fields.Field("lockedGO", lockedGO);
}

// Sets the race up without taking energy or checking the lock, then lets the list finish it with a
// random opponent time between the race's minimum and maximum.
void RacePanel::DevSkipOnClick()
{
    if (owner == nullptr || raceEvent == nullptr)
        return;
    std::unique_ptr<Race> race;
    float minTime = 0.0f;
    float maxTime = 0.0f;
    if (auto* regulation = dynamic_cast<RegulationRaceEvent*>(raceEvent);
        regulation != nullptr && regulationDifficulty != nullptr)
    {
        // Subtracting the start of the array turns the pointer into an index, 2 for the third
        // difficulty. This holds only while the pointer refers to an element of this same array.
        const int index = static_cast<int>(regulationDifficulty - regulation->difficulties.data());
        race = regulationDifficulty->SetUpRace(TrackLoader::GetTrackScene(TrackType::Track1Night), regulation,
                                               index);
        minTime = regulationDifficulty->minFinishTime;
        maxTime = regulationDifficulty->maxFinishTime;
    }
    else if (auto* ladder = dynamic_cast<LadderRaceEvent*>(raceEvent);
             ladder != nullptr && ladderRace != nullptr)
    {
        race = ladderRace->SetUpRace(ladder, static_cast<int>(ladderRace - ladder->races.data()));
        minTime = ladderRace->minFinishTime;
        maxTime = ladderRace->maxFinishTime;
    }
    else if (auto* tourney = dynamic_cast<TourneyRaceEvent*>(raceEvent);
             tourney != nullptr && tourneyRace != nullptr)
    {
        race = tourneyRace->SetUpRace(tourney, static_cast<int>(tourneyRace - tourney->races.data()));
        minTime = tourneyRace->minFinishTime;
        maxTime = tourneyRace->maxFinishTime;
    }
    // No event type matched its race pointer, so the current race is left untouched.
    if (!race)
        return;
    // Must be in place before DevSkipClicked, which ends whatever race is the current one.
    GameFlowManager::currentRace = std::move(race);
    GameFlowManager::currentRaceEvent = raceEvent;
    owner->DevSkipClicked(engine::Random::Range(minTime, maxTime));
}
