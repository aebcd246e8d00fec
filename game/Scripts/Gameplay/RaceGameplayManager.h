#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class VirtualCamera;
}

// The race loop. So far only the flags and cameras the cars' drive step reads
// and writes.
class RaceGameplayManager : public engine::Behaviour {
public:
  engine::VirtualCamera *driveCamera = nullptr;
  engine::VirtualCamera *driveForwardCamera = nullptr;

  float opponentTime = -1.0f;
  int perfectShifts = 0;
  bool hasOpponentFinished = false;
  bool gameStarted = false;
  bool pause = false;
  bool pressGas = false;
  bool playerPerfectStart = false;
  bool playerGoodStart = false;
  bool cameraBroken = false;
};
