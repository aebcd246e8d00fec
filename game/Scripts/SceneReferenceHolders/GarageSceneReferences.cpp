/*
 * Runs the scene side of the car display: it picks one of four cameras by priority, aims them at
 * the car or wheel, and manages a seasonal decoration. Awake publishes Instance and may start an
 * asynchronous decoration load, whose result comes back through OnDecorationArrived. OnDisable
 * gives the decoration back. The camera methods go through Activate and switch the idle animator
 * to match, and absent cameras or scenery are skipped.
 */
#include "game/Scripts/SceneReferenceHolders/GarageSceneReferences.h"

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/world/CameraBrain.h"
#include "engine/world/VirtualCamera.h"
#include "game/Scripts/Addressables/AddressablesManager.h"
#include "game/Scripts/Rendering/GraphicalQuality.h"
#include "game/Scripts/Rendering/QualityManager.h"

namespace
{
const engine::ComponentRegistration<GarageSceneReferences> registration("GarageSceneReferences");

[[maybe_unused]] const bool registeredReset =
    (engine::Engine::AddResetHook([] { GarageSceneReferences::Instance = nullptr; }), true);

constexpr int December = 12;

void SetPriority(engine::VirtualCamera* _camera, int _priority)
{
    if (_camera)
        _camera->priority = _priority;
}
} // namespace

GarageSceneReferences* GarageSceneReferences::Instance = nullptr;

GarageSceneReferences::~GarageSceneReferences()
{
    if (Instance == this)
        Instance = nullptr;
}

void GarageSceneReferences::Reflect(engine::Fields& _fields)
{
    _fields.Field("carSpawnPoint", carSpawnPoint);
    _fields.Field("mainBrain", mainBrain);
    _fields.Field("mainCamera", mainCamera);
    _fields.Field("wheelCamera", wheelCamera);
    _fields.Field("upgradeCamera", upgradeCamera);
    _fields.Field("idleCamera", idleCamera);
    _fields.Field("postProcessingVolume", postProcessingVolume);
    _fields.Field("meshParent", meshParent);
    _fields.Field("idleAnims", idleAnims);
    _fields.Field("xmasReference", xmasReference);
}

void GarageSceneReferences::Awake()
{
    // The last holder to wake wins; the destructor clears the pointer only if it still names that
    // holder.
    Instance = this;
    if (postProcessingVolume && QualityManager::DeviceQuality() == GraphicalQuality::Flapship)
        postProcessingVolume->SetActive(true);
    // The month is read here once, so a scene already open when December begins gets no
    // decoration.
    if (engine::DateTime::Now().Month() == December)
    {
        // The load can finish after this holder is destroyed, so the callback keeps a handle
        // instead of a raw this.
        engine::Handle<GarageSceneReferences> self(this);
        AddressablesManager::Instance()->CreateAsset(
            xmasReference,
            [self](engine::GameObject* _instance)
            {
                // A disabled holder is refused too: its OnDisable has already run and would not
                // release an instance that came later.
                if (GarageSceneReferences* holder = self.Get(); holder && holder->isActiveAndEnabled())
                    holder->OnDecorationArrived(_instance);
                else if (_instance)
                    // The scene went away while the decoration loaded: nothing would ever give it back.
                    AddressablesManager::Instance()->DestroyAsset(_instance, true);
            });
    }
}

void GarageSceneReferences::OnDecorationArrived(engine::GameObject* _instance)
{
    if (!_instance)
        return;
    // The raw pointer serves outside readers, while the handle tells OnDisable whether the object
    // still exists.
    xmasObject = _instance;
    xmasLife = _instance;
    engine::Transform* decoration = _instance->transform();
    // The decoration becomes a sibling of the spawn point, not its child; without a spawn point it
    // gets no parent.
    decoration->SetParent(carSpawnPoint ? carSpawnPoint->parent() : nullptr);
    decoration->SetPosition({0.0f, 0.0f, 0.0f});
    decoration->SetRotation(engine::Quaternion::identity());
    decoration->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void GarageSceneReferences::OnDisable()
{
    // Goes through the handle because xmasObject could dangle if the decoration was destroyed
    // first. Clearing both afterwards keeps a second disable from releasing it twice.
    if (engine::GameObject* decoration = xmasLife.Get())
        AddressablesManager::Instance()->DestroyAsset(decoration, true);
    xmasObject = nullptr;
    xmasLife.Reset();
}

void GarageSceneReferences::SetCameraFollowAndLook(engine::Transform* _car, engine::Transform* _wheel)
{
    // The idle camera is left out and keeps whatever targets it has.
    for (engine::VirtualCamera* camera : {mainCamera, upgradeCamera})
        if (camera)
        {
            camera->follow = _car;
            camera->lookAt = _car;
        }
    if (wheelCamera)
    {
        wheelCamera->follow = _wheel;
        wheelCamera->lookAt = _wheel;
    }
}

void GarageSceneReferences::Activate(engine::VirtualCamera* _camera)
{
    // If the requested camera is null, every camera present gets priority 0, since a null entry is
    // the only match and SetPriority skips it.
    for (engine::VirtualCamera* camera : {mainCamera, wheelCamera, upgradeCamera, idleCamera})
        SetPriority(camera, camera == _camera ? 1 : 0);
}

void GarageSceneReferences::ActivateDefaultCamera()
{
    Activate(mainCamera);
    if (idleAnims)
        idleAnims->SetEnabled(false);
}

void GarageSceneReferences::ActivateWheelsCamera()
{
    Activate(wheelCamera);
    if (idleAnims)
        idleAnims->SetEnabled(false);
}

void GarageSceneReferences::ActivateUpgradesCamera()
{
    Activate(upgradeCamera);
    if (idleAnims)
        idleAnims->SetEnabled(false);
}

void GarageSceneReferences::ActivateIdleCamera()
{
    // Returning early keeps repeated calls from touching the animator again. Without an idle
    // camera this test never holds, so the animator is still enabled.
    if (idleCamera && idleCamera->priority == 1)
        return;
    Activate(idleCamera);
    if (idleAnims)
        idleAnims->SetEnabled(true);
}

void GarageSceneReferences::ToggleMeshes(bool _on)
{
    if (meshParent)
        meshParent->SetActive(_on);
}
