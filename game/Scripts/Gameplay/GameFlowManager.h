#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "game/Scripts/Gameplay/BuildScenes.h"
#include "game/Scripts/Gameplay/RaceResult.h"
#include "game/Scripts/Races/Race.h"

class Car;
class CrewEvent;
class CrewRaceEvent;
class LadderEvent;
class LadderRaceEvent;
class RegulationDifficulties;
class RegulationRaceEvent;
class TourneyEvent;
class TourneyRaceEvent;

// The flow between menus and races: sets up and starts a race of each event kind, swaps the scenes behind
// the loading screen, leads from a finished race to the next one or back to the menus, and opens the
// menus after start-up. Its routines run on the car roster's component, which outlives every scene
// swap. Also the perfect-run estimate of the player's current car.
class GameFlowManager
{
public:
    GameFlowManager() = delete;

    struct EstimatedFinishTimes
    {
        float finishTime = 0.0f;
        float topSpeed = 0.0f;
        float timeToSixty = 0.0f;
        float timeToHundred = 0.0f;
    };

    // Distance the estimate runs, in the player's speed-and-time units.
    static constexpr float EstimateDistance = 257.4f;
    static constexpr float EstimateStep = 0.02f;

    // The race the track scene runs, kept for restarts, and the event it belongs to (none for a race
    // outside the career).
    static inline std::unique_ptr<Race> currentRace;
    static inline RaceEvent* currentRaceEvent = nullptr;
    // What the current race earns; begun by the race loop, decided at the player's finish and paid
    // by the results screen.
    static inline RaceResult raceResult;
    // Set by the in-race display when it shows; the race loop steps nothing while it is clear.
    static inline bool canStartRace = false;
    // Outcome of the last race, set when the end-of-race screen opens.
    static inline bool playerWonRace = false;
    // Index of the current race inside its ladder, tournament or crew.
    static inline int currentRaceID = 0;
    // The difficulty of the current regulation race, repeated by the next race; an entry of the event's
    // own list.
    static inline const RegulationDifficulties* regulationDifficulty = nullptr;
    // Scene name of the track scene loaded by StartRace.
    static inline std::string currentLoadedTrack;

    // A perfect launch, every up-shift at the shallow edge of the perfect window and nitro from the
    // shift into third; (15, 100, 5, 10) without a current car.
    static EstimatedFinishTimes SimulatePlayerFinishTime();
    // The same run for any car.
    static EstimatedFinishTimes SimulateFinishTime(const Car& _car);

    // Set up currentRace from the entry and start it. _loadFromEndMenu: called from the end-of-race
    // screen, so a track scene is loaded now. An empty _overrideTrack means none.
    static void StartRegulationRace(RegulationRaceEvent* _event, const RegulationDifficulties* _difficulty,
                                    bool _loadFromEndMenu, const SceneReference& _overrideTrack);
    static void StartLadderRace(LadderRaceEvent* _ladderEvent, LadderEvent* _ladderRace,
                                bool _loadFromEndMenu, const SceneReference& _overrideTrack);
    static void StartTourneyRace(TourneyRaceEvent* _tourneyEvent, TourneyEvent* _tourneyRace,
                                 bool _loadFromEndMenu, const SceneReference& _overrideTrack);
    static void StartCrewRace(CrewRaceEvent* _crewEvent, CrewEvent* _crewRace, bool _loadFromEndMenu,
                              const SceneReference& _overrideTrack);
    // Starts the prepared currentRace; _restart when a track scene is loaded now.
    static void StartRace(bool _restart);
    // Loads the track of the prepared tutorial race; nothing is unloaded.
    static void StartTutorialRace();
    // Leaves the race for the menus; the action runs once the main-menu environment is active.
    static void EndRace(std::function<void()> _onFinishAction);
    // The next race of currentRaceEvent, from the end-of-race screen.
    static void SetNextRace();
    // After a crew race: opens the crew dialogue of its result and returns true; false for any other race.
    static bool ShowDialogueScreen(bool _victory);

    // Loading screen, then the main-menu environment next to the menu scene, then the main menu. The
    // flag has no further effect.
    static void GameOpen(bool _fromColdStart);
    // Loads the scene next to the loaded ones and makes it active, then runs the action when given.
    static engine::Coroutine LoadSceneAndShowMenu(BuildScenes _sceneId,
                                                  std::function<void()> _postSceneLoadAction);
    static engine::Coroutine LoadSceneAndShowMenu(std::string _sceneName,
                                                  std::function<void()> _postSceneLoadAction);
    static engine::Coroutine LoadMainMenuScene();

    // Back to the state of a fresh start (tests).
    static void Reset();
};
