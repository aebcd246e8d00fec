/*
 * Colours one race-event tile by how far the player has got and opens the event's race list on a
 * tap. OnStart wires the tap, then chooses the pips by event type: ladder and tournament share a
 * template, regulation takes its wins from the crew tile of the same tier, and a crew tile lights
 * a pip per member beaten. OnClick passes the same event to the owning screen. Both
 * eventDataObject and owner have to be set before OnStart runs, or it wires the tap and leaves the
 * pips alone.
 */
#include "game/Scripts/NMenu/MenuScripts/RaceEventButton.h"

#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRaceSelect.h"
#include "game/Scripts/Races/CrewEvent.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/LadderEvent.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/RegulationDifficulties.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "game/Scripts/Races/TourneyEvent.h"
#include "game/Scripts/Races/TourneyRaceEvent.h"

static engine::ComponentRegistration<RaceEventButton> registration("RaceEventButton");

namespace
{
const engine::Color Black{0.0f, 0.0f, 0.0f, 1.0f};

// The pip writes below go through here, so a list that is too short or has an empty slot skips
// those pips instead of failing.
void Colour(std::vector<engine::Image*>& _pips, std::size_t _index, engine::Color _colour)
{
    if (_index < _pips.size() && _pips[_index] != nullptr)
        _pips[_index]->color = _colour;
}
void ColourAll(std::vector<engine::Image*>& _pips, engine::Color _colour)
{
    for (std::size_t i = 0; i < _pips.size(); ++i)
        Colour(_pips, i, _colour);
}
// Touches the first three pips only; further ones keep the colour they had.
void ColourThree(std::vector<engine::Image*>& _pips, engine::Color _a, engine::Color _b, engine::Color _c)
{
    Colour(_pips, 0, _a);
    Colour(_pips, 1, _b);
    Colour(_pips, 2, _c);
}
// Shows difficulty by the number lit as well as by colour: one green, two orange or the whole row
// red. A value outside the three cases leaves the pips as they were.
void ColourByDifficulty(std::vector<engine::Image*>& _pips, const MenuRaceSelect& _screen,
                        RaceDifficulty _difficulty)
{
    switch (_difficulty)
    {
    case RaceDifficulty::Easy:
        ColourThree(_pips, _screen.greenColour, Black, Black);
        break;
    case RaceDifficulty::Medium:
        ColourThree(_pips, _screen.orangeColour, _screen.orangeColour, Black);
        break;
    case RaceDifficulty::Hard:
        ColourAll(_pips, _screen.redColour);
        break;
    }
}
engine::Color DifficultyColour(const MenuRaceSelect& _screen, RaceDifficulty _difficulty)
{
    switch (_difficulty)
    {
    case RaceDifficulty::Easy:
        return _screen.greenColour;
    case RaceDifficulty::Medium:
        return _screen.orangeColour;
    case RaceDifficulty::Hard:
        return _screen.redColour;
    }
    // Reached only by a value outside the three cases, which then counts as hard.
    return _screen.redColour;
}
// Needs an event type with RacesCompleted() and a races list whose entries have an opponentCar.
// The completed count doubles as the index of the next race: with 5 races and 2 won, races[2] sets
// the colour, and with 5 won the tile turns grey and stops taking taps.
template <class Event>
void SetUpRaceList(RaceEventButton& _tile, const MenuRaceSelect& _screen, Event& _event)
{
    const int won = _event.RacesCompleted();
    // A negative count also closes the tile, which keeps it from becoming a huge index in the cast
    // below.
    if (won < 0 || won >= static_cast<int>(_event.races.size()))
    {
        if (_tile.selectButton != nullptr)
            _tile.selectButton->SetInteractable(false);
        ColourAll(_tile.progressPips, _screen.greyColour);
        return;
    }
    ColourByDifficulty(
        _tile.progressPips, _screen,
        MenuRaceSelect::GetRaceDifficulty(_event.races[static_cast<std::size_t>(won)].opponentCar));
}
} // namespace

void RaceEventButton::OnStart()
{
    // The flag keeps a repeated set-up from adding a second handler, which would open the list
    // twice per tap. Without a button it stays false, so a later call can still wire one.
    if (!wired && selectButton != nullptr)
    {
        selectButton->onClick.Add([this] { OnClick(); }, this);
        wired = true;
    }
    // Comes after the wiring, so a tile without an event still answers a tap with the sound and
    // the warning in OnClick.
    if (eventDataObject == nullptr || owner == nullptr)
        return;
    const MenuRaceSelect& screen = *owner;
    // The static casts below rely on RaceEventType() matching the object's real class.
    switch (eventDataObject->RaceEventType())
    {
    case RaceEventTypes::Ladder:
        SetUpRaceList(*this, screen, *static_cast<LadderRaceEvent*>(eventDataObject));
        break;
    case RaceEventTypes::Tournament:
        SetUpRaceList(*this, screen, *static_cast<TourneyRaceEvent*>(eventDataObject));
        break;
    case RaceEventTypes::Regulation:
    {
        // The highest difficulty is tested first, since enough wins for it would pass the lower
        // test too. If entries 1 and 2 need 2 and 5 wins, 5 wins show two orange pips and 6 show
        // red.
        const auto& difficulties = static_cast<RegulationRaceEvent*>(eventDataObject)->difficulties;
        const RaceEventButton* crewTile = screen.GetCrewButtonForTier(eventDataObject->raceTier);
        // The cast gives null when the tier's crew tile holds no event or another kind, and the
        // wins then count as 0.
        auto* crew = crewTile != nullptr ? dynamic_cast<CrewRaceEvent*>(crewTile->eventDataObject) : nullptr;
        const int wins = crew != nullptr ? crew->RacesCompleted() : 0;
        // A difficulty just unlocked still shows the lower colour here.
        if (difficulties.size() > 2 && wins > difficulties[2].crewWinsNeededToUnlock)
            ColourAll(progressPips, screen.redColour);
        else if (difficulties.size() > 1 && wins > difficulties[1].crewWinsNeededToUnlock)
            ColourThree(progressPips, screen.orangeColour, screen.orangeColour, Black);
        else
            ColourThree(progressPips, screen.greenColour, Black, Black);
        break;
    }
    case RaceEventTypes::Crew:
    {
        auto& crew = *static_cast<CrewRaceEvent*>(eventDataObject);
        const int won = crew.RacesCompleted();
        const int count = static_cast<int>(crew.crewRaces.size());
        // Closed once the boss too is beaten. A boss race declined or lost stays open here, or the
        // boss and its car could never be reached again.
        if (won < 0 || won >= count)
        {
            if (selectButton != nullptr)
                selectButton->SetInteractable(false);
            ColourAll(progressPips, screen.greyColour);
            break;
        }
        // The next opponent's difficulty colours the whole lit part, so pips already earned change
        // colour as the crew gets harder. With 3 won, pips 0 to 2 take the colour of crewRaces[3]
        // and the rest go black.
        const engine::Color colour = DifficultyColour(
            screen,
            MenuRaceSelect::GetRaceDifficulty(crew.crewRaces[static_cast<std::size_t>(won)].opponentCar));
        for (std::size_t i = 0; i < progressPips.size(); ++i)
            Colour(progressPips, i, static_cast<int>(i) < won ? colour : Black);
        break;
    }
    default:
        break;
    }
}

void RaceEventButton::OnClick()
{
    if (MenuAudioController::Instance != nullptr)
        MenuAudioController::Instance->PlayMenuForward();
    if (owner == nullptr)
        return;
    if (eventDataObject == nullptr)
    {
        engine::Debug::LogWarning("RaceEventButton: the tile has no race event; nothing opens");
        return;
    }
    owner->OpenRaceList(eventDataObject);
    owner->ShowBackNav();
}

void RaceEventButton::Reflect(engine::Fields& _fields)
{
    // The owner and wired members are left out: the map sets the first at run time, and the second
    // must start false for the tap to be wired.
    _fields.Field("eventDataObject", eventDataObject);
    _fields.Field("selectButton", selectButton);
    _fields.Field("progressPips", progressPips);
}
