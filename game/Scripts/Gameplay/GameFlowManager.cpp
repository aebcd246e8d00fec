/*
 * Carries the player from a chosen race entry to a loaded track and back to the menus. The
 * event-specific starters check that the entry sits in its event's list, build currentRace from it
 * and call StartRace, which swaps the scenes from the loading screen's callback: unload, additive
 * load, activation. Loads run as coroutines on the car roster. The steps share static fields
 * instead of arguments, so currentRace must be set before StartRace or StartTutorialRace is
 * called. EndRace unloads the track and clears the race, while SetNextRace feeds the following
 * entry of the same event back into a starter.
 */
#include "game/Scripts/Gameplay/GameFlowManager.h"

#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/reflect/EnumNames.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/PluginInterface/Firebase/QMAnalyticsParameter.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarHelper.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Gameplay/PerfectRunEstimate.h"
#include "game/Scripts/Gameplay/RaceGameplayManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Helpers/MiscHelper.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/CrewDialogueMenu.h"
#include "game/Scripts/Races/CrewEvent.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/LadderEvent.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/RegulationDifficulties.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "game/Scripts/Races/TourneyEvent.h"
#include "game/Scripts/Races/TourneyRaceEvent.h"
#include "game/Scripts/Races/TrackLoader.h"

GameFlowManager::EstimatedFinishTimes GameFlowManager::SimulatePlayerFinishTime()
{
    const Car* car = CarsManager::Instance != nullptr ? CarsManager::Instance->playerCurrentCar : nullptr;
    if (car == nullptr)
        return EstimatedFinishTimes{15.0f, 100.0f, 5.0f, 10.0f};
    return SimulateFinishTime(*car);
}

GameFlowManager::EstimatedFinishTimes GameFlowManager::SimulateFinishTime(const Car& _car)
{
    return PerfectRunEstimate(_car).Run();
}

namespace
{
// The flow's routines run on the roster's component: it lives in the menu scene and so outlives every
// scene swap.
bool RunRoutine(engine::Coroutine _routine)
{
    // Without a roster the routine is dropped, and with it whatever was to run after the load. The
    // callers in this file ignore the result, so the log line is the trace that remains.
    if (CarsManager::Instance == nullptr)
    {
        engine::Debug::LogError("GameFlowError: no car roster to run the scene change on");
        return false;
    }
    CarsManager::Instance->StartCoroutine(std::move(_routine));
    return true;
}

// Runs _then once the unload is done; an unload that cannot start (the scene is not loaded) goes on at once.
void UnloadThen(const std::string& _sceneName, std::function<void()> _then)
{
    // _sceneName may refer to currentLoadedTrack itself, which LoadCurrentTrack overwrites when it
    // runs as _then. The name must therefore not be read again once _then has been called.
    engine::AsyncOperation* unload =
        _sceneName.empty() ? nullptr : engine::SceneManager::UnloadSceneAsync(std::string_view(_sceneName));
    if (unload == nullptr)
    {
        _then();
        return;
    }
    // The unload finishes after this function has returned, so the action is moved into the
    // callback instead of being held by reference.
    unload->OnCompleted([then = std::move(_then)](engine::AsyncOperation*) { then(); });
}

// Reads currentRace when it runs, not when the start was requested, because it is called after an
// unload that may take several frames. It also records the scene name in currentLoadedTrack: by
// the time of the next restart currentRace already describes the following race, and this copy is
// what still names the track to unload.
void LoadCurrentTrack()
{
    const Race* race = GameFlowManager::currentRace.get();
    if (race == nullptr)
    {
        engine::Debug::LogError("GameFlowError: No race set up");
        return;
    }
    GameFlowManager::currentLoadedTrack = race->trackToRace.SceneName();
    RunRoutine(GameFlowManager::LoadSceneAndShowMenu(GameFlowManager::currentLoadedTrack, nullptr));
}

bool Given(const SceneReference& _track)
{
    return !_track.IsEmpty();
}

// Compares addresses, not contents: the entry must be an element of this very vector, and an equal
// copy gives -1. A pointer to the third element gives 2. Growing the vector may move its elements,
// so entry pointers must not be kept across such a change.
template <class Entry> int IndexOf(const std::vector<Entry>& _entries, const Entry* _entry)
{
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (&_entries[i] == _entry)
            return static_cast<int>(i);
    return -1;
}

// A test drive reports the car lent for it, other races the player's current car from the roster.
// A missing event or car falls back to Tier1 or an empty car name, so a race outside the career
// can still be logged. The tutorial race does not pass through here.
void LogRaceStarted(const Race& _race)
{
    const RaceEvent* raceEvent = _race.raceEvent;
    if (raceEvent != nullptr && raceEvent->RaceEventType() == RaceEventTypes::TestDrive)
    {
        const Car* car = _race.overriddenPlayerCar;
        QMFirebaseManager::Analytics().LogEvent(
            "TestDrive",
            {QMAnalyticsParameter("action", "Started"),
             QMAnalyticsParameter("tier", MiscHelper::TierToLogString(car ? car->tier : CarTiers::Tier1)),
             QMAnalyticsParameter("car", car ? std::string(engine::EnumToString(car->carType)) : "")});
        return;
    }
    const Car* current = CarsManager::Instance != nullptr ? CarsManager::Instance->playerCurrentCar : nullptr;
    QMFirebaseManager::Analytics().LogEvent(
        "Race",
        {QMAnalyticsParameter("action", "Started"),
         QMAnalyticsParameter("tier",
                              MiscHelper::TierToLogString(raceEvent ? raceEvent->raceTier : CarTiers::Tier1)),
         QMAnalyticsParameter("type", MiscHelper::EventTypeToLogString(raceEvent)),
         QMAnalyticsParameter("value", _race.eventIndex),
         QMAnalyticsParameter("car", current ? std::string(engine::EnumToString(current->carType)) : "")});
}
} // namespace

void GameFlowManager::StartRegulationRace(RegulationRaceEvent* _event,
                                          const RegulationDifficulties* _difficulty, bool _loadFromEndMenu,
                                          const SceneReference& _overrideTrack)
{
    // The null checks come first because the list is reached through _event. A null argument and a
    // difficulty from another event both end as -1 and leave the current race untouched.
    const int index =
        _event != nullptr && _difficulty != nullptr ? IndexOf(_event->difficulties, _difficulty) : -1;
    if (index < 0)
    {
        engine::Debug::LogError("GameFlowError: the regulation difficulty is not one of its event's");
        return;
    }
    // Remembered so that SetNextRace can pass the same difficulty in again. In that case the
    // assignment stores the pointer that is already there.
    regulationDifficulty = _difficulty;
    // Without an override a track is drawn on each start, so repeating the same difficulty from
    // the end screen can lead to a different track.
    const SceneReference track =
        Given(_overrideTrack) ? _overrideTrack : RegulationRaceEvent::GetRandomSceneFromPossibleTracks();
    // The assignment destroys the previous Race, so pointers into it are dead from here on. When
    // coming from the end screen, the old track scene is still loaded at this point.
    currentRace = _difficulty->SetUpRace(track, _event, index);
    StartRace(_loadFromEndMenu);
}

// The entry is taken as non-const because an override track is written into it. The override stays
// in the event's list after this race, and an empty override leaves the entry's own value as it
// was.
void GameFlowManager::StartLadderRace(LadderRaceEvent* _ladderEvent, LadderEvent* _ladderRace,
                                      bool _loadFromEndMenu, const SceneReference& _overrideTrack)
{
    const int index = _ladderEvent != nullptr && _ladderRace != nullptr
                          ? IndexOf(_ladderEvent->races, static_cast<const LadderEvent*>(_ladderRace))
                          : -1;
    if (index < 0)
    {
        engine::Debug::LogError("GameFlowError: the ladder race is not one of its event's");
        return;
    }
    // SetNextRace counts on from this index: starting the entry at 2 makes 3 the next one. It is
    // set only after the entry has been found, so a refused start does not shift the sequence.
    currentRaceID = index;
    // Must happen before SetUpRace, which builds the race from the entry.
    if (Given(_overrideTrack))
        _ladderRace->overrideTrackToRace = _overrideTrack;
    currentRace = _ladderRace->SetUpRace(_ladderEvent, currentRaceID);
    StartRace(_loadFromEndMenu);
}

// Follows the ladder's steps with the tournament's own list: find the index, store it, write the
// override into the entry, build the race, start it.
void GameFlowManager::StartTourneyRace(TourneyRaceEvent* _tourneyEvent, TourneyEvent* _tourneyRace,
                                       bool _loadFromEndMenu, const SceneReference& _overrideTrack)
{
    const int index = _tourneyEvent != nullptr && _tourneyRace != nullptr
                          ? IndexOf(_tourneyEvent->races, static_cast<const TourneyEvent*>(_tourneyRace))
                          : -1;
    if (index < 0)
    {
        engine::Debug::LogError("GameFlowError: the tournament race is not one of its event's");
        return;
    }
    // Shares currentRaceID with ladders and crews, so the number means something only together
    // with the event the race belongs to.
    currentRaceID = index;
    if (Given(_overrideTrack))
        _tourneyRace->overrideTrackToRace = _overrideTrack;
    currentRace = _tourneyRace->SetUpRace(_tourneyEvent, currentRaceID);
    StartRace(_loadFromEndMenu);
}

void GameFlowManager::StartCrewRace(CrewRaceEvent* _crewEvent, CrewEvent* _crewRace, bool _loadFromEndMenu,
                                    const SceneReference& _overrideTrack)
{
    const int index = _crewEvent != nullptr && _crewRace != nullptr
                          ? IndexOf(_crewEvent->crewRaces, static_cast<const CrewEvent*>(_crewRace))
                          : -1;
    if (index < 0)
    {
        engine::Debug::LogError("GameFlowError: the crew race is not one of its event's");
        return;
    }
    currentRaceID = index;
    // An explicit override wins, and the December draw is made only without one. With a draw
    // spread evenly over 0 to 1, about four December starts in five switch to snow; the rest keep
    // whatever track the entry holds, which may be the snow one from an earlier start. The month
    // comes from the device's local date.
    if (Given(_overrideTrack))
        _crewRace->overrideTrackToRace = _overrideTrack;
    // December crews mostly race on snow, and stay there for the run.
    else if (engine::DateTime::Now().Month() == 12 && engine::Random::value() <= 0.8f)
        _crewRace->overrideTrackToRace = TrackLoader::GetTrackScene(TrackType::Track1Snow);
    currentRace = _crewRace->SetUpRace(_crewEvent, currentRaceID);
    StartRace(_loadFromEndMenu);
}

// Expects currentRace to be built already. The scene work waits inside the loading screen's
// callback, so the swap happens behind that screen; _restart is captured by value because the
// callback may run after this function has returned.
void GameFlowManager::StartRace(bool _restart)
{
    if (!currentRace)
    {
        engine::Debug::LogError("GameFlowError: No race set up");
        return;
    }
    // Checked before anything is logged or unloaded, so a failed start leaves the present scenes
    // alone and does not count as a started race.
    MenuManager* menus = MenuManager::Instance;
    if (menus == nullptr)
    {
        engine::Debug::LogError("GameFlowError: the menu scene is not set up; the race cannot start");
        return;
    }
    LogRaceStarted(*currentRace);
    menus->ShowLoadingMenu(
        [_restart]
        {
            // The menu car goes in both branches, before an environment scene is unloaded.
            if (CarsManager::Instance != nullptr)
                CarsManager::Instance->DestroyMenuCar();
            if (_restart)
            {
                // The race cars go with the track scene.
                if (TrackLoader::Instance != nullptr)
                    TrackLoader::Instance->UnloadEnvironment();
                // The track to leave is taken from currentLoadedTrack because currentRace was
                // already replaced by the starter. If a ladder moves from one track to another,
                // currentRace names the new one here.
                UnloadThen(currentLoadedTrack, LoadCurrentTrack);
                return;
            }
            // Only the two environment scenes are unloaded. With index 3 or 5 active, that scene
            // goes first; with index 2, the menu scene, nothing is unloaded and the track is
            // loaded beside it, which keeps the roster that runs the load alive.
            const int active = engine::SceneManager::GetActiveScene().buildIndex();
            if (active == static_cast<int>(BuildScenes::CarGarageEnvironment) ||
                active == static_cast<int>(BuildScenes::MainMenuEnvironment))
                UnloadThen(engine::SceneManager::SceneNameOfBuildIndex(active), LoadCurrentTrack);
            else
                LoadCurrentTrack();
        });
}

// Unlike StartRace it neither logs the start nor writes currentLoadedTrack, so EndRace has to take
// this track's name from currentRace.
void GameFlowManager::StartTutorialRace()
{
    if (!currentRace)
    {
        engine::Debug::LogError("GameFlowError: No race set up");
        return;
    }
    if (MenuManager::Instance == nullptr)
    {
        engine::Debug::LogError("GameFlowError: the menu scene is not set up; the race cannot start");
        return;
    }
    MenuManager::Instance->ShowLoadingMenu(
        []
        {
            // Checked again because the race may have been cleared between the request and this
            // callback.
            if (currentRace)
                RunRoutine(LoadSceneAndShowMenu(currentRace->trackToRace.SceneName(), nullptr));
        });
}

// Chooses between two ways out by the tutorial step. The usual way removes cars, environment and
// track and then loads the main-menu environment; right after the tutorial race only the track
// scene is unloaded.
void GameFlowManager::EndRace(std::function<void()> _onFinishAction)
{
    if (TutorialManager::CurrentTutorialStep != TutorialStep::TutorialRaceDone)
    {
        if (RaceGameplayManager::Instance != nullptr)
            RaceGameplayManager::Instance->UnloadCars();
        if (TrackLoader::Instance != nullptr)
            TrackLoader::Instance->UnloadEnvironment();
        // The name is copied before the unload because the completion callback clears currentRace.
        // currentRace is asked first since a tutorial track is not recorded in currentLoadedTrack.
        const std::string track = currentRace ? currentRace->trackToRace.SceneName() : currentLoadedTrack;
        UnloadThen(track,
                   [action = std::move(_onFinishAction)]
                   {
                       // The routine waits a frame before it even starts loading, so currentRace
                       // and canStartRace are already cleared when the action finally runs. The
                       // action must not rely on the finished race still being there.
                       RunRoutine(LoadSceneAndShowMenu(BuildScenes::MainMenuEnvironment, action));
                       currentRace.reset();
                       canStartRace = false;
                   });
        return;
    }
    // The tutorial race has already removed its cars and environment and opened the main-menu
    // environment; only its track scene is left.
    const std::string track =
        currentRace ? currentRace->trackToRace.SceneName() : engine::SceneManager::GetActiveScene().name();
    UnloadThen(track,
               []
               {
                   currentRace.reset();
                   canStartRace = false;
               });
}

// Returns false without opening anything unless every piece is present: a crew race, its event, a
// valid index and the dialogue menu.
bool GameFlowManager::ShowDialogueScreen(bool _victory)
{
    if (!currentRace || currentRace->raceEvent == nullptr ||
        currentRace->raceEvent->RaceEventType() != RaceEventTypes::Crew)
        return false;
    // The kind was checked on the race's own event, but the dialogue is built from
    // currentRaceEvent. The dynamic_cast covers that gap, giving null when the pointer is null or
    // of another kind.
    auto* crew = dynamic_cast<CrewRaceEvent*>(currentRaceEvent);
    MenuManager* menus = MenuManager::Instance;
    if (crew == nullptr || currentRaceID < 0 || currentRaceID >= static_cast<int>(crew->crewRaces.size()) ||
        menus == nullptr || menus->crewDialogueMenu == nullptr)
        return false;
    menus->crewDialogueMenu->ShowPopup(
        crew, &crew->crewRaces[static_cast<std::size_t>(currentRaceID)],
        _victory ? DialogueManager::DialogueType::Win : DialogueManager::DialogueType::Loss, false);
    return true;
}

// Moves on by position alone; whether the last race was won is not looked at here. Without an
// event, as for a race outside the career, it does nothing.
void GameFlowManager::SetNextRace()
{
    RaceEvent* raceEvent = currentRaceEvent;
    if (raceEvent == nullptr)
        return;
    // Taken before a starter runs, since the starter overwrites currentRaceID. In a ladder of five
    // races, finishing index 3 gives 4 and starts the last race; finishing index 4 gives 5, which
    // is past the end, and leads home.
    const int next = currentRaceID + 1;
    auto backHome = []
    {
        if (MenuAudioController::Instance != nullptr)
            MenuAudioController::Instance->PlayMenuBack();
        // The last race's track is still loaded: leave it before the menus show.
        EndRace(
            []
            {
                if (MenuManager::Instance != nullptr)
                    MenuManager::Instance->ClearToMainMenu();
            });
    };
    switch (raceEvent->RaceEventType())
    {
    case RaceEventTypes::Ladder:
    {
        // The unchecked cast relies on RaceEventType matching the object's real class, so a new
        // event class must not reuse an existing type value.
        auto* ladder = static_cast<LadderRaceEvent*>(raceEvent);
        // True is passed because the finished race's track is still loaded and has to be unloaded
        // first. The empty reference leaves the entry's own track choice in force.
        if (next >= 0 && next < static_cast<int>(ladder->races.size()))
            StartLadderRace(ladder, &ladder->races[static_cast<std::size_t>(next)], true, SceneReference{});
        else
            backHome();
        break;
    }
    case RaceEventTypes::Tournament:
    {
        auto* tourney = static_cast<TourneyRaceEvent*>(raceEvent);
        if (next >= 0 && next < static_cast<int>(tourney->races.size()))
            StartTourneyRace(tourney, &tourney->races[static_cast<std::size_t>(next)], true,
                             SceneReference{});
        else
            backHome();
        break;
    }
    case RaceEventTypes::Crew:
    {
        auto* crew = static_cast<CrewRaceEvent*>(raceEvent);
        if (next >= 0 && next < static_cast<int>(crew->crewRaces.size()))
            StartCrewRace(crew, &crew->crewRaces[static_cast<std::size_t>(next)], true, SceneReference{});
        else
            backHome();
        break;
    }
    // Regulation races form no sequence, so there is no end to reach: the stored difficulty is run
    // again. If none is stored, StartRegulationRace finds no index, logs an error and leaves
    // everything as it is.
    case RaceEventTypes::Regulation:
        StartRegulationRace(static_cast<RegulationRaceEvent*>(raceEvent), regulationDifficulty, true,
                            SceneReference{});
        break;
    default:
        break;
    }
}

void GameFlowManager::GameOpen(bool)
{
    // The roster is checked here as well because RunRoutine would otherwise drop the load after
    // the loading screen had already come up.
    MenuManager* menus = MenuManager::Instance;
    if (menus == nullptr || CarsManager::Instance == nullptr)
    {
        engine::Debug::LogError("GameFlowManager: the menu scene is not set up; the menus cannot open");
        return;
    }
    menus->ShowLoadingMenu(
        []
        {
            RunRoutine(LoadSceneAndShowMenu(BuildScenes::MainMenuEnvironment,
                                            []
                                            {
                                                if (MenuManager::Instance)
                                                    MenuManager::Instance->ShowMainMenu();
                                            }));
        });
}

namespace
{
// Shared second half of both LoadSceneAndShowMenu overloads. Name and action are taken by value so
// that they live in the coroutine's own frame across its waits.
engine::Coroutine LoadAndActivate(engine::AsyncOperation* _load, std::string _sceneName,
                                  std::function<void()> _postSceneLoadAction)
{
    // A null operation skips the wait, and the lookup by name below then decides whether the scene
    // is there.
    while (_load != nullptr && !_load->isDone())
        co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    engine::Scene scene = engine::SceneManager::GetSceneByName(_sceneName);
    // A failed load is logged but does not stop the routine: the action still runs, with the
    // previously active scene still active.
    if (!scene.IsValid())
        engine::Debug::LogError("GameFlowError: scene '" + _sceneName + "' did not load");
    else
        engine::SceneManager::SetActiveScene(scene);
    // Together with the wait above and the one in LoadSceneAndShowMenu, at least three frames pass
    // between starting the routine and running the action.
    co_await engine::NextFrame{};
    if (_postSceneLoadAction)
        _postSceneLoadAction();
}
} // namespace

engine::Coroutine GameFlowManager::LoadSceneAndShowMenu(BuildScenes _sceneId,
                                                        std::function<void()> _postSceneLoadAction)
{
    co_await engine::NextFrame{};
    const int index = static_cast<int>(_sceneId);
    // Additive loading keeps the menu scene, and with it the roster component this routine runs
    // on. Replacing the loaded scenes would end the routine before it could activate the new one.
    engine::AsyncOperation* load =
        engine::SceneManager::LoadSceneAsync(index, engine::LoadSceneMode::Additive);
    co_await LoadAndActivate(load, engine::SceneManager::SceneNameOfBuildIndex(index),
                             std::move(_postSceneLoadAction));
}

// The name is taken by value because it is first read after a frame's wait, when the caller has
// returned and currentLoadedTrack may have changed.
engine::Coroutine GameFlowManager::LoadSceneAndShowMenu(std::string _sceneName,
                                                        std::function<void()> _postSceneLoadAction)
{
    co_await engine::NextFrame{};
    engine::AsyncOperation* load =
        engine::SceneManager::LoadSceneAsync(std::string_view(_sceneName), engine::LoadSceneMode::Additive);
    co_await LoadAndActivate(load, _sceneName, std::move(_postSceneLoadAction));
}

// Starts loading at once instead of a frame later, finds the scene by build index and has no
// follow-up action. The caller has to start it on a component that survives the load.
engine::Coroutine GameFlowManager::LoadMainMenuScene()
{
    const int index = static_cast<int>(BuildScenes::MainMenuEnvironment);
    engine::AsyncOperation* load =
        engine::SceneManager::LoadSceneAsync(index, engine::LoadSceneMode::Additive);
    while (load != nullptr && !load->isDone())
        co_await engine::WaitForEndOfFrame{};
    co_await engine::NextFrame{};
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByBuildIndex(index));
}

// Clears the flow's own static fields only. Loaded scenes stay loaded, and a routine already
// running is not stopped.
void GameFlowManager::Reset()
{
    currentRace.reset();
    currentRaceEvent = nullptr;
    raceResult.Begin();
    canStartRace = false;
    playerWonRace = false;
    currentRaceID = 0;
    regulationDifficulty = nullptr;
    currentLoadedTrack.clear();
}
