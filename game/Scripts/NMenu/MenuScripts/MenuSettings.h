#pragma once
#include <string>
#include <string_view>

#include "engine/reflect/AssetReference.h"
#include "game/Scripts/NMenu/IMenu.h"

class FPS;
class SettingsMenuRefs;

// The settings overlay over the main menu: music and effects volumes, the maker's legal pages and support
// mail, advertising consent, the iOS-only save wipe and a hidden switch for the frame-rate counter.
class MenuSettings : public IMenu
{
public:
    static constexpr std::string_view webHost = "https://www.quartermile.example";
    static constexpr std::string_view supportAddress = "support@quartermile.example";
    static constexpr std::string_view legalNotice = "All rights reserved";
    static constexpr int devClicksToToggle = 5;

    engine::AssetReference menuPrefab;
    SettingsMenuRefs* referenceScript = nullptr;
    // The developer frame-rate counter, set in the scene.
    FPS* fpsPanel = nullptr;
    int devClicks = 0;

    void Show(bool _animate) override;
    void OnBackButtonPressed() override;

    void MusicVolChanged(float _vol);
    void SFXVolChanged(float _vol);
    void MuteMusicOnClick();
    void UnmuteMusicOnClick();
    void MuteSFXOnClick();
    void UnmuteSFXOnClick();
    void TermsOfServiceOnClick();
    void PrivacyPolicyOnClick();
    void ContactUsOnClick();
    void UpdateConsentOnClick();
    void DeleteCloudSaveOnClick();
    void DevModeOnClick();

    // Web-request escaping with spaces as "%20", as mail clients expect.
    static std::string EscapeUrl(std::string_view _input);
    static std::string SupportMailLink();
    static std::string FooterText();

    void Reflect(engine::Fields& _fields) override;

private:
    void OnLoad();
    void ContinueShow(bool _animate);
    void ShowMuteButtons(float _musicVol, float _sfxVol);
    static void WipeSave();
};
