#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace engine
{
class VirtualCamera;
}
class CullingTrigger;

// Switches a track's scenery on and off as the player's car travels down the strip: every third frame
// the car is tested against the track's trigger boxes, until the player has finished.
class CullingManager : public engine::Behaviour
{
public:
    static CullingManager* Instance;

    ~CullingManager() override;

    engine::VirtualCamera* GetDriveCam() const { return driveCam; }
    engine::VirtualCamera* GetDriveForwardCam() const { return driveForwardCam; }

    void Reflect(engine::Fields& _fields) override;

    // In track order.
    std::vector<CullingTrigger*> triggers;
    engine::VirtualCamera* driveCam = nullptr;
    engine::VirtualCamera* driveForwardCam = nullptr;
    int frameCount = 0;
    engine::Vector3 carPosition;

protected:
    void Awake() override;
    void Update() override;

private:
    // The player's car in world space: its stored local position taken through its parent, when known.
    static engine::Vector3 PlayerWorldPosition();
};
