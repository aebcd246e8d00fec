#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Coroutine.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/Cars/TachoPosition.h"
#include "game/Scripts/NMenu/IMenu.h"

class InGameRefs;
class RaceGameplayManager;

// The display over the race: tachometer, prompts and grades, gear, speed and timer, nitro gauge and
// button, both cars' progress, and the pedal and shift buttons, which it hands straight to the race
// loop. It shows state and forwards input; the race logic lives in the car and the race loop.
class MenuRace : public IMenu
{
public:
    static constexpr const char* shiftNowText = "SHIFT NOW";
    static constexpr const char* shiftWhenInGreenText = "SHIFT WHEN IN GREEN";
    static constexpr const char* lowerRevsText = "LOWER REVS";
    static constexpr const char* holdRevsText = "HOLD REVS";
    static constexpr const char* increaseRevsText = "INCREASE REVS";
    static constexpr const char* getReadyText = "GET READY";

    engine::AssetReference menuPrefab;
    InGameRefs* referenceScript = nullptr;
    RaceGameplayManager* raceGameplayManager = nullptr;
    const engine::Color orange{1.0f, 0.2f, 0.0f, 1.0f};
    const engine::Color darkGreen{0.0f, 0.4f, 0.0f, 1.0f};
    bool hiding = false;
    bool revving = false;
    float timer = 0.0f;

    void Show(bool _animate) override;
    void OnUpdate() override;
    void Hide() override;
    // The back key is ignored during a race.
    void OnBackButtonPressed() override;

    // Called by the player's car and the race loop.
    void SetSliderColour(TachoPosition _position);
    void SetShiftAndLimiter(int _gear, float _maxSpeedLimiter);
    void SetRaceStarted();
    void ActivateShifting(bool _canNitro);
    void SwapToMphText();
    void ToggleWheelSpin(bool _on);
    void ToggleShifting(bool _enable);
    void ShowNitro(bool _canNitro);
    void SetNitroButtonBoosting();
    void EnableOutOfNitroObject();
    void PlayShowAnim();

    // "ST", "ND", "RD" or "TH" for the gear number.
    static std::string GetGearSuffix(int _gear);
    // The revs readout before the start for a needle angle.
    static int RevsReading(float _tacho);

    void Reflect(engine::Fields& _fields) override;

private:
    void ContinueShow(bool _animate);
    void ApplyShiftAndLimiter(int _gear, float _maxSpeedLimiter);
    // False when the prompt was hidden.
    bool SetShiftHelpText(TachoPosition _position);
    void SetTextColour(const engine::Color& _colour);
    void DisableNitro();
    void OnShiftUp();
    void OnShiftDown();
    void ShowGradeBriefly();

    engine::Coroutine ShowPanelNextFrame();
    engine::Coroutine ActivateShiftingRoutine(bool _canNitro);
    engine::Coroutine IAnimateShiftTargets(int _gear, bool _show);
    engine::Coroutine TryProgressRevTutorial();
    engine::Coroutine PressAnimation(engine::Transform* _button);
    engine::Coroutine HideGradeAfter();
    engine::Coroutine HideAfterClip();

    engine::CoroutineHandle revTutorial;
    engine::CoroutineHandle zoneAnimation;
    engine::CoroutineHandle gradeHide;
};
