#include "game/Scripts/Gameplay/GameFlowManager.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarHelper.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Gameplay/GameManager.h"
#include "game/Scripts/NMenu/MenuManager.h"

namespace {
using engine::Mathf;

// One estimate's state; the step function below advances it by the fixed step.
struct EstimateRun {
  float clock = 0.0f;
  float distance = 0.0f;
  float speed = 0.0f;
  int gear = 1;
  float needle = CarHelper::TachoRest;
  float baseAcceleration = 0.0f;
  float acceleration = 0.0f;
  float transferSpeed = 0.0f;
  float carTopSpeed = 0.0f;
  float nextShiftThreshold = 0.0f;
  float shiftTarget = 0.0f;
  float perfectRange = 0.0f;
  float burstTarget = 0.0f;
  bool launchEaseRunning = true;
  bool burstRunning = false;
  bool nitroPending = false;
  float launchEaseEnd = 0.0f;
  float launchFactor = 5.0f;
  float firstBlend = 0.0f;
  float secondBlend = 0.0f;
  int predictedGear = 1;
  float nitroLeft = 0.0f;
  GameFlowManager::EstimatedFinishTimes result;
};

void CalculateNextTick(EstimateRun &_run) {
  constexpr float dt = GameFlowManager::EstimateStep;
  float &v = _run.speed;

  const float divisor = CarHelper::GetSpeedMultiplier(_run.gear);
  _run.acceleration = divisor != 0.0f ? _run.baseAcceleration / divisor : 0.0f;
  _run.needle = CarHelper::TachoAngle(v, _run.transferSpeed);

  if (_run.needle <= _run.nextShiftThreshold && _run.gear <= 5 &&
      v < _run.carTopSpeed - 5.0f) {
    ++_run.gear;
    CarHelper::CalculateTransferValues(_run.gear, _run.carTopSpeed,
                                       _run.transferSpeed);
    _run.shiftTarget = CarHelper::GetGearShiftPosition(_run.gear);
    _run.perfectRange = CarHelper::GetPerfectShiftRange(_run.gear);
    _run.burstTarget = v * 1.1f;
    _run.burstRunning = true;
    _run.nextShiftThreshold = _run.shiftTarget + _run.perfectRange;
    if (_run.gear == 3)
      _run.nitroPending = true;
  }

  if (_run.launchEaseRunning) {
    v += (10.0f - v) * Mathf::Clamp01(10.0f * dt);
    if (std::fabs(v - 10.0f) < 1.0f) {
      _run.launchEaseRunning = false;
      _run.launchEaseEnd = _run.clock;
    }
  }

  if (_run.burstRunning) {
    v += (_run.burstTarget - v) * Mathf::Clamp01(3.0f * dt);
    // As in the drive model: a burst that has reached its target from below is
    // over.
    if (v >= _run.burstTarget - 0.5f)
      _run.burstRunning = false;
  }

  const float e = _run.launchEaseEnd;
  float &a = _run.acceleration;
  if (_run.clock < e + 1.5f) {
    if (_run.needle > -65.0f)
      v += a * _run.launchFactor * dt;
    else
      v += (300.0f - 3.5f * static_cast<float>(_run.gear)) * -0.035f * dt;
  } else if (_run.clock < e + 2.0f) {
    _run.launchFactor = 33.0f * Mathf::Clamp01(_run.firstBlend);
    _run.firstBlend += 2.0f * dt;
    v += a * _run.launchFactor * dt;
  } else if (_run.clock < e + 3.0f) {
    _run.launchFactor = 33.0f + 67.0f * Mathf::Clamp01(_run.secondBlend);
    _run.secondBlend += dt;
    v += a * _run.launchFactor * dt;
  } else if (_run.nitroPending) {
    CarHelper::CalculatePredictedTransmission(v, _run.predictedGear);
    a *= CarHelper::CalculateSpeedAdditionalValue(_run.predictedGear);
    _run.nitroLeft -= dt;
    v += a * 100.0f * dt;
    if (_run.nitroLeft <= 0.0f)
      _run.nitroPending = false;
  } else
    v += a * 100.0f * dt;

  if (v <= 60.0f)
    _run.result.timeToSixty = _run.clock;
  else if (v <= 100.0f)
    _run.result.timeToHundred = _run.clock;
  _run.result.topSpeed = std::fmax(_run.result.topSpeed, v);
  v = Mathf::Clamp(v, 0.0f, _run.carTopSpeed);
  _run.distance += dt * v * 0.25f;
  _run.clock += dt;
}
} // namespace

GameFlowManager::EstimatedFinishTimes
GameFlowManager::SimulatePlayerFinishTime() {
  const Car *car = CarsManager::Instance != nullptr
                       ? CarsManager::Instance->playerCurrentCar
                       : nullptr;
  if (car == nullptr)
    return EstimatedFinishTimes{15.0f, 100.0f, 5.0f, 10.0f};
  return SimulateFinishTime(*car);
}

GameFlowManager::EstimatedFinishTimes
GameFlowManager::SimulateFinishTime(const Car &_car) {
  EstimateRun run;
  const float massFactor = _car.upgradedMass / 10.0f;
  run.baseAcceleration =
      (massFactor != 0.0f ? _car.upgradedPower / massFactor : 0.0f) +
      _car.upgradedAcceleration / 200.0f;
  run.carTopSpeed = static_cast<float>(_car.upgradedMaxSpeed);
  CarHelper::CalculateTransferValues(run.gear, run.carTopSpeed,
                                     run.transferSpeed);
  run.shiftTarget = CarHelper::GetGearShiftPosition(run.gear);
  run.perfectRange = CarHelper::GetPerfectShiftRange(run.gear);
  run.nextShiftThreshold = run.shiftTarget + run.perfectRange;
  run.nitroLeft = _car.upgradedNitroTime;

  // A car that cannot move would never cover the distance: stop at a bound far
  // beyond any real run.
  constexpr int MaxSteps = 100000;
  for (int step = 0; run.distance < EstimateDistance && step < MaxSteps; ++step)
    CalculateNextTick(run);
  EstimatedFinishTimes result = run.result;
  result.finishTime = run.clock;
  return result;
}

void GameFlowManager::GameOpen(bool) {
  MenuManager *menus = MenuManager::Instance;
  if (!menus || !GameManager::Instance) {
    engine::Debug::LogError(
        "GameFlowManager: the menu scene is not set up; the menus cannot open");
    return;
  }
  // The routine runs on the scene root, which lives for the whole run.
  menus->ShowLoadingMenu([] {
    if (GameManager::Instance)
      GameManager::Instance->StartCoroutine(
          LoadSceneAndShowMenu(BuildScenes::MainMenuEnvironment, [] {
            if (MenuManager::Instance)
              MenuManager::Instance->ShowMainMenu();
          }));
  });
}

engine::Coroutine
GameFlowManager::LoadSceneAndShowMenu(BuildScenes _sceneId,
                                      std::function<void()> _postSceneLoadAction) {
  co_await engine::NextFrame{};
  engine::AsyncOperation *load = engine::SceneManager::LoadSceneAsync(
      static_cast<int>(_sceneId), engine::LoadSceneMode::Additive);
  while (!load->isDone())
    co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  engine::SceneManager::SetActiveScene(
      engine::SceneManager::GetSceneByBuildIndex(static_cast<int>(_sceneId)));
  co_await engine::NextFrame{};
  if (_postSceneLoadAction)
    _postSceneLoadAction();
}
