#pragma once
#include <functional>
#include <memory>

#include "engine/core/Coroutine.h"
#include "game/Scripts/Gameplay/BuildScenes.h"
#include "game/Scripts/Races/Race.h"

class Car;

// The flow between menus and races. So far: the perfect-run estimate of the
// player's current car.
class GameFlowManager {
public:
  GameFlowManager() = delete;

  struct EstimatedFinishTimes {
    float finishTime = 0.0f;
    float topSpeed = 0.0f;
    float timeToSixty = 0.0f;
    float timeToHundred = 0.0f;
  };

  // Distance the estimate runs, in the player's speed-and-time units.
  static constexpr float EstimateDistance = 257.4f;
  static constexpr float EstimateStep = 0.02f;

  // The race the track scene runs, kept for restarts, and the event it belongs
  // to (none for a race outside the career).
  static inline std::unique_ptr<Race> currentRace;
  static inline RaceEvent *currentRaceEvent = nullptr;
  // Set by the in-race display when it shows; the race loop steps nothing while
  // it is clear.
  static inline bool canStartRace = false;

  // A perfect launch, every up-shift at the shallow edge of the perfect window
  // and nitro from the shift into third; (15, 100, 5, 10) without a current
  // car.
  static EstimatedFinishTimes SimulatePlayerFinishTime();
  // The same run for any car.
  static EstimatedFinishTimes SimulateFinishTime(const Car &_car);

  // Loading screen, then the main-menu environment next to the menu scene,
  // then the main menu. The flag has no further effect.
  static void GameOpen(bool _fromColdStart);
  // Loads the scene next to the loaded ones and makes it active, then runs the
  // action when given.
  static engine::Coroutine
  LoadSceneAndShowMenu(BuildScenes _sceneId,
                       std::function<void()> _postSceneLoadAction);
};
