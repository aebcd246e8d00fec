/*
 * Takes the game from its loading screen to the menu scene through two coroutines. Run does the
 * start-up work and settles consent, then hands over to LoadMenuScene, which loads in the
 * background and changes the tip while it waits. The object outlives its own scene and destroys
 * itself once the load is done.
 */
#include "game/Scripts/Gameplay/PreloaderController.h"

#include <string>

#include "engine/core/CultureInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/PluginInterface/Consent/QMConsentManagement.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/BuildScenes.h"
#include "game/Scripts/Gameplay/GameManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuLoading.h"

namespace
{
const engine::ComponentRegistration<PreloaderController> registration("PreloaderController");

constexpr float TipSeconds = 3.0f;
constexpr int MenuSceneLoadPriority = 4;
} // namespace

void PreloaderController::CountGameOpen()
{
    SaveData::SetGameOpens(SaveData::GameOpens() + 1);
    // MinValue marks a time not yet stored, so later opens raise the count but leave the first
    // time alone.
    if (SaveData::GameOpenTime() == engine::DateTime::MinValue())
        SaveData::SetGameOpenTime(engine::DateTime::Now());
}

void PreloaderController::Start()
{
    StartCoroutine(Run());
}

engine::Coroutine PreloaderController::Run()
{
    // Kept through the menu scene's load so the tips go on while it loads.
    engine::DontDestroyOnLoad(gameObject());
    ShowRandomTip();
    co_await engine::NextFrame{};

    engine::CultureInfo::SetCurrentCulture("en-GB");
    TempData::hasSeenPreloader = true;
    QMFirebaseManager::Analytics().LogEvent("Preloader", "value", "PreloaderStart");
    co_await engine::NextFrame{};

    CountGameOpen();
    // Added before the form can be shown below, so a dismissal finds the listener in place.
    QMConsentManagement::AddListenerOnConsentDismissed(&GameManager::InitialiseAds);

    if (QMConsentManagement::CanRequestAds())
    {
        GameManager::InitialiseAds();
        co_await engine::WaitForSeconds(2.0f);
    }
    else
    {
        // About 3 s for the consent status to settle.
        float waited = 0.0f;
        // The loop ends early when the status can no longer be updated or a form is due; otherwise
        // the time limit ends it.
        while (QMConsentManagement::CanUpdateConsentStatus() &&
               !QMConsentManagement::ShouldShowConsentForm() && waited < 1.0f)
        {
            // A third of the frame time is added, so the limit of 1 is reached after 3 s: at 0.02
            // s a frame, about 150 frames.
            waited += engine::Time::deltaTime() / 3.0f;
            co_await engine::NextFrame{};
        }
    }

    if (QMConsentManagement::ShouldShowConsentForm())
    {
        QMConsentManagement::ShowConsentForm();
        while (QMConsentManagement::ConsentFormShowing)
            co_await engine::NextFrame{};
    }

    StartCoroutine(LoadMenuScene());
}

engine::Coroutine PreloaderController::LoadMenuScene()
{
    co_await engine::NextFrame{};
    ShowRandomTip();
    engine::AsyncOperation* load = engine::SceneManager::LoadSceneAsync(
        static_cast<int>(BuildScenes::MenuScene), engine::LoadSceneMode::Single);
    load->priority = MenuSceneLoadPriority;
    float tipTimer = 0.0f;
    while (!load->isDone())
    {
        tipTimer += engine::Time::deltaTime();
        if (tipTimer > TipSeconds)
        {
            ShowRandomTip();
            // Restarts from 0, so the next tip comes once more than TipSeconds has been added up
            // again.
            tipTimer = 0.0f;
        }
        co_await engine::NextFrame{};
    }
    // The tip cover would otherwise stay over the menus for the rest of the run.
    engine::Destroy(gameObject());
}

void PreloaderController::ShowRandomTip()
{
    // Without a text field the load still goes on, just with no tips.
    if (!tipText)
        return;
    const auto& tips = MenuLoading::tips;
    tipText->SetText(
        std::string(tips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tips.size())))]));
}

void PreloaderController::Reflect(engine::Fields& _fields)
{
    _fields.Field("tipText", tipText);
}
