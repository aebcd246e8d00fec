#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetReference.h"

namespace engine
{
class Animator;
class CameraBrain;
class GameObject;
class Transform;
class VirtualCamera;
} // namespace engine

// What the menus need of an environment scene that shows the player's car: where it stands, the
// cameras that frame it (the active one has priority 1), the scenery, the post-processing volume and the
// December decoration.
class GarageSceneReferences : public engine::Behaviour
{
public:
    static GarageSceneReferences* Instance;

    ~GarageSceneReferences() override;

    void SetCameraFollowAndLook(engine::Transform* _car, engine::Transform* _wheel);
    void ActivateDefaultCamera();
    void ActivateWheelsCamera();
    void ActivateUpgradesCamera();
    // Starts the idle move, unless the idle camera is already the active one.
    void ActivateIdleCamera();
    void ToggleMeshes(bool _on);

    void Reflect(engine::Fields& _fields) override;

    engine::Transform* carSpawnPoint = nullptr;
    engine::CameraBrain* mainBrain = nullptr;
    engine::VirtualCamera* mainCamera = nullptr;
    engine::VirtualCamera* wheelCamera = nullptr;
    engine::VirtualCamera* upgradeCamera = nullptr;
    engine::VirtualCamera* idleCamera = nullptr;
    engine::GameObject* postProcessingVolume = nullptr;
    engine::GameObject* meshParent = nullptr;
    engine::GameObject* xmasObject = nullptr;
    engine::Animator* idleAnims = nullptr;
    engine::AssetReference xmasReference;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // The named camera gets priority 1, the other three 0.
    void Activate(engine::VirtualCamera* _camera);
    void OnDecorationArrived(engine::GameObject* _instance);

    // The decoration may go before this holder when everything is torn down at once.
    engine::Handle<engine::GameObject> xmasLife;
};
