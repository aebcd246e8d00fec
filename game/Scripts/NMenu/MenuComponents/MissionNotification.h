#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/Gameplay/MissionsManager.h"

class MissionNotificationRefs;

// The banner that drops in after a race when a mission has just reached its target: it fills its bar
// to the full, turns green with the claim sound and a growing caption, then slides away. Each
// completion is shown once.
class MissionNotification : public engine::Behaviour
{
public:
    engine::AssetReference menuPrefab;
    // Null until the layout is built.
    MissionNotificationRefs* referenceScript = nullptr;
    // The banner's local positions, recorded at the first build: shown 320 units below hidden.
    engine::Vector3 hidePos;
    engine::Vector3 showPos;
    MissionsManager::Mission mission;

    // Shows nothing when no mission was completed since the last call.
    void ShowMissionDropdown();

    void Reflect(engine::Fields& _fields) override;

private:
    void ContinueShow();
    engine::Coroutine PerformMissionCompleteAnim(float _fillAmountStart);

    bool isLoading = false;
    engine::CoroutineHandle running;
};
