/*
 * Drives the settings overlay, with the volume sliders as the single path for changing sound. Mute
 * and unmute buttons only move a slider; its change handler then updates the audio and swaps the
 * buttons. OnLoad binds the handlers when a layout is adopted, and ContinueShow refreshes the
 * values at every opening, so binding has to come first. Deleting the save runs from a
 * confirmation box through the loading menu to WipeSave, which resets progress and restarts from
 * the preloader scene.
 */
#include "game/Scripts/NMenu/MenuScripts/MenuSettings.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/UrlEncoding.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/PluginInterface/Consent/QMConsentManagement.h"
#include "game/PluginInterface/Saving/QMSaveUtility.h"
#include "game/PluginInterface/Saving/QMSavingManagement.h"
#include "game/Scripts/Addressables/AddressablesManager.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/BuildScenes.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/UpgradeTimerManager.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/QMMsgBox.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/NMenu/ReferenceScripts/SettingsMenuRefs.h"
#include "game/Scripts/Utility/FPS.h"

static engine::ComponentRegistration<MenuSettings> registration("MenuSettings");

namespace
{
using MenuWidgets::Bind;
using MenuWidgets::SetShown;
void SetSlider(engine::Slider* _slider, float _value)
{
    if (_slider)
        _slider->SetValue(_value);
}
} // namespace

void MenuSettings::Show(bool _animate)
{
    // Both steps after this need the layout: the first callback stores it and binds the controls,
    // the second fills them in. A holder of the wrong type reports failure and binds nothing.
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, false,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<SettingsMenuRefs*>(_holder);
            if (referenceScript)
                OnLoad();
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

// Meant to run once per layout. The slider handlers are added without clearing earlier ones, so a
// second run on the same layout would apply every change twice.
void MenuSettings::OnLoad()
{
    SettingsMenuRefs& refs = *referenceScript;
    // The close button and the backdrop share the back handler, so every way out leads to the main
    // menu.
    Bind(refs.closeButton, [this] { OnBackButtonPressed(); });
    Bind(refs.backgroundCloseButton, [this] { OnBackButtonPressed(); });
    Bind(refs.termsOfServiceButton, [this] { TermsOfServiceOnClick(); });
    Bind(refs.privacyPolicyButton, [this] { PrivacyPolicyOnClick(); });
    Bind(refs.contactUsButton, [this] { ContactUsOnClick(); });
    Bind(refs.updateConsentButton, [this] { UpdateConsentOnClick(); });
    Bind(refs.deleteCloudSaveButton, [this] { DeleteCloudSaveOnClick(); });
    Bind(refs.devButton, [this] { DevModeOnClick(); });
    Bind(refs.muteMusicButton, [this] { MuteMusicOnClick(); });
    Bind(refs.unmuteMusicButton, [this] { UnmuteMusicOnClick(); });
    Bind(refs.muteSFXButton, [this] { MuteSFXOnClick(); });
    Bind(refs.unmuteSFXButton, [this] { UnmuteSFXOnClick(); });
    if (refs.musicSlider)
        refs.musicSlider->onValueChanged.Add([this](float _vol) { MusicVolChanged(_vol); });
    if (refs.sfxSlider)
        refs.sfxSlider->onValueChanged.Add([this](float _vol) { SFXVolChanged(_vol); });
    if (refs.footerText)
        refs.footerText->SetText(FooterText());
}

// Reads the saved volumes again at each opening, since the layout is kept between openings and may
// hold older positions.
void MenuSettings::ContinueShow(bool _animate)
{
    SettingsMenuRefs& refs = *referenceScript;
    const float sfx = SaveData::SFXVolume();
    const float music = SaveData::MusicVolume();
    SetSlider(refs.sfxSlider, sfx);
    SetSlider(refs.musicSlider, music);
    // A slider already at the saved value runs no handler; the buttons must still match it.
    ShowMuteButtons(music, sfx);
    SetShown(refs.deleteCloudSaveButton, TempData::IsIosTarget());
    // Whether consent can be changed is asked at every opening, so the button follows the present
    // state and not the one at load time.
    SetShown(refs.updateConsentButton, QMConsentManagement::CanUpdateConsentStatus());
    IMenu::Show(_animate);
    LogPageView("SettingsMenu");
}

void MenuSettings::ShowMuteButtons(float _musicVol, float _sfxVol)
{
    SettingsMenuRefs& refs = *referenceScript;
    SetShown(refs.muteMusicButton, _musicVol != 0.0f);
    SetShown(refs.unmuteMusicButton, _musicVol == 0.0f);
    SetShown(refs.muteSFXButton, _sfxVol != 0.0f);
    SetShown(refs.unmuteSFXButton, _sfxVol == 0.0f);
}

void MenuSettings::OnBackButtonPressed()
{
    if (MenuManager::Instance)
        MenuManager::Instance->ClearToMainMenu();
}

// Runs for drags and for the mute buttons alike. The audio is updated even when no layout is
// present; only the button swap needs one.
void MenuSettings::MusicVolChanged(float _vol)
{
    if (MenuAudioController::Instance)
        MenuAudioController::Instance->UpdateMusicVolume(_vol);
    if (!referenceScript)
        return;
    SetShown(referenceScript->muteMusicButton, _vol != 0.0f);
    SetShown(referenceScript->unmuteMusicButton, _vol == 0.0f);
}

void MenuSettings::SFXVolChanged(float _vol)
{
    if (MenuAudioController::Instance)
        MenuAudioController::Instance->UpdateSFXVolume(_vol);
    // The car standing in the menu has a volume of its own, so it is updated here too and the
    // change is heard at once. There may be no such car.
    if (CarsManager::Instance)
        if (CarController* car = CarsManager::Instance->spawnedMenuCar.Get())
            car->SetCarVolume(_vol);
    if (!referenceScript)
        return;
    SetShown(referenceScript->muteSFXButton, _vol != 0.0f);
    SetShown(referenceScript->unmuteSFXButton, _vol == 0.0f);
}

// Moving the slider is all that is needed, as MusicVolChanged does the rest. In a layout without
// the slider the button has no effect.
void MenuSettings::MuteMusicOnClick()
{
    SetSlider(referenceScript->musicSlider, 0.0f);
}

// The level from before muting is not remembered: music muted at 0.4 comes back at 1.0. The
// effects button works the same way.
void MenuSettings::UnmuteMusicOnClick()
{
    SetSlider(referenceScript->musicSlider, 1.0f);
}

void MenuSettings::MuteSFXOnClick()
{
    SetSlider(referenceScript->sfxSlider, 0.0f);
}

void MenuSettings::UnmuteSFXOnClick()
{
    SetSlider(referenceScript->sfxSlider, 1.0f);
}

void MenuSettings::TermsOfServiceOnClick()
{
    engine::Application::OpenURL(std::string(webHost) + "/tos");
}

void MenuSettings::PrivacyPolicyOnClick()
{
    engine::Application::OpenURL(std::string(webHost) + "/privacy");
}

// Relies on the escaper writing a space as '+' and a real plus as %2B, so every '+' left in its
// result stands for a space. "a b+c" becomes "a+b%2Bc" and then "a%20b%2Bc".
std::string MenuSettings::EscapeUrl(std::string_view _input)
{
    std::string escaped = engine::UrlEncoding::Escape(_input);
    std::string out;
    // Each replaced character adds two more, so this is a starting size and the string may still
    // grow.
    out.reserve(escaped.size());
    for (char c : escaped)
        if (c == '+')
            out += "%20";
        else
            out += c;
    return out;
}

// Subject and body are escaped one by one before joining. Escaping the finished link would also
// encode the '?', '&' and '=' that separate its parts.
std::string MenuSettings::SupportMailLink()
{
    const std::string subject = "What I think of " + engine::Application::productName();
    // The leading newlines leave the writer room above the device details.
    const std::string body = "\n\n\n\n\n\n\nModel: " + engine::SystemInfo::deviceModel() +
                             "\nOperatingSystem: " + engine::SystemInfo::operatingSystem() +
                             "\nApp Version: " + engine::Application::version();
    return "mailto:" + std::string(supportAddress) + "?subject=" + EscapeUrl(subject) +
           "&body=" + EscapeUrl(body);
}

std::string MenuSettings::FooterText()
{
    return engine::Application::productName() + "   -   " + std::string(legalNotice) + "   -   " +
           engine::Application::version();
}

void MenuSettings::ContactUsOnClick()
{
    engine::Application::OpenURL(SupportMailLink());
}

// Checked again at the press, because the answer may have changed since the button was shown.
void MenuSettings::UpdateConsentOnClick()
{
    if (QMConsentManagement::CanUpdateConsentStatus())
        QMConsentManagement::ShowConsentForm();
}

// Nothing is deleted until the player answers Yes. The wipe is handed to the loading menu as its
// callback, so the settings screen is not needed while it runs.
void MenuSettings::DeleteCloudSaveOnClick()
{
    QMMsgBox::Show("Delete Cloud Save",
                   "Are you sure you want to delete your saved data? This will reset all progress!",
                   QMMsgBoxType::YesNo,
                   [](QMMsgBoxResponse _response)
                   {
                       if (_response != QMMsgBoxResponse::Yes || !MenuManager::Instance)
                           return;
                       MenuManager::Instance->ShowLoadingMenu([] { WipeSave(); });
                   });
}

// Static, so it works without this menu. The scene load comes last because everything before it
// still uses managers of the running game.
void MenuSettings::WipeSave()
{
    if (AddressablesManager* assets = AddressablesManager::Instance())
        assets->NuclearAnnihilation();
    // Both the local and the cloud copy are removed, so neither is left to bring the old progress
    // back.
    QMSaveUtility::ClearAllLocal();
    QMSavingManagement::DeleteCloud();
    if (TutorialManager::Instance)
        TutorialManager::Instance->ResetTutorial();
    else
        TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart;
    // The game starts over: the new first car's reveal must be able to end again in this run.
    TutorialManager::ResetRunState();
    if (UpgradeTimerManager::Instance)
        UpgradeTimerManager::Instance->ResetTimerManager();
    if (MenuManager::Instance && MenuManager::Instance->topInfoBar)
        MenuManager::Instance->topInfoBar->OnUnload();
    // Single mode replaces the loaded scenes, so the game starts again from the preloader.
    engine::SceneManager::LoadSceneAsync(static_cast<int>(BuildScenes::Preloader),
                                         engine::LoadSceneMode::Single);
}

// Four presses only count; the fifth resets the counter and flips the panel, and five more flip it
// back. The count is kept when the menu closes, as nothing else here resets it.
void MenuSettings::DevModeOnClick()
{
    if (++devClicks < devClicksToToggle)
        return;
    devClicks = 0;
    if (fpsPanel)
        fpsPanel->gameObject()->SetActive(!fpsPanel->gameObject()->activeSelf());
}

// Only the prefab and the counter panel are registered; the click count and the layout pointer
// belong to the running menu.
void MenuSettings::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
    _fields.Field("fpsPanel", fpsPanel);
}
