/*
 * Keeps a single controller reachable through Instance and offers effect calls that draw nothing.
 * The first controller to wake keeps the slot, a later one destroys itself, and the slot is
 * emptied by the destructor or the engine's reset hook.
 */
#include "game/Scripts/Rendering/PostProcessingController.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{
const engine::ComponentRegistration<PostProcessingController> registration("PostProcessingController");

[[maybe_unused]] const bool registeredReset =
    (engine::Engine::AddResetHook([] { PostProcessingController::Instance = nullptr; }), true);
} // namespace

PostProcessingController* PostProcessingController::Instance = nullptr;

PostProcessingController::~PostProcessingController()
{
    // A duplicate being destroyed must not clear the slot held by the first controller.
    if (Instance == this)
        Instance = nullptr;
}

void PostProcessingController::Awake()
{
    if (Instance && Instance != this)
    {
        engine::Destroy(this);
        return;
    }
    Instance = this;
}

void PostProcessingController::SetMotionBlurIntensity(float) {}

void PostProcessingController::ToggleMotionBlur(bool) {}

void PostProcessingController::SetChromaticAberrationEnabled()
{
    // The previous routine is stopped first, so calls in quick succession do not pile up routines.
    if (chromaticRoutine)
        StopCoroutine(chromaticRoutine);
    chromaticRoutine = StartCoroutine(ChromaticAberration());
}

engine::Coroutine PostProcessingController::ChromaticAberration()
{
    co_await engine::NextFrame{};
}
