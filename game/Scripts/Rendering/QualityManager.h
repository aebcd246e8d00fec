#pragma once

#include "engine/core/Behaviour.h"
#include "game/Scripts/Rendering/GraphicalQuality.h"

// Sorts the device into one quality profile, measured once from its memory and then kept in the record,
// and applies the matching engine quality level at start-up.
class QualityManager : public engine::Behaviour
{
public:
    // Made on first use, on a persistent object named "QualityManager".
    static QualityManager* Instance();

    // The saved profile ("DeviceQuality").
    static GraphicalQuality DeviceQuality();
    static void SetDeviceQuality(GraphicalQuality _value);

    // 30 on a Low device, else 60.
    static int TargetFrameRate();
    // Low: 30 frames, every one drawn; else 60 frames, every second one drawn.
    static int TargetFrameRateWithRender(int& _renderInterval);

    // Measures the profile while none is saved, applies its engine quality level, and reports a Low
    // device ("IsPotato") at every start.
    void RunTestAndSetQuality();
    // The first engine quality level named "High" (Flapship), "Low" (Low) or "Medium" (anything else),
    // letter case ignored; none named so changes nothing.
    void SetQualityLevel(GraphicalQuality _level);

    // System memory in MB to profile: up to 3000 Low, up to 7000 Medium, above Flapship.
    static GraphicalQuality ProfileForMemory(int _megabytes);
};
