/*
 * Gathers the settings overlay's widgets as raw pointers that start null, with Reflect as the one
 * method declared here.
 */
#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Button;
class Slider;
class Text;
} // namespace engine

// The widgets of the settings overlay.
class SettingsMenuRefs : public ReferenceScript
{
public:
    engine::Button* closeButton = nullptr;
    // A separate widget from closeButton, so each of the two needs its own click handler.
    engine::Button* backgroundCloseButton = nullptr;
    engine::Button* termsOfServiceButton = nullptr;
    engine::Button* privacyPolicyButton = nullptr;
    engine::Button* contactUsButton = nullptr;
    engine::Button* updateConsentButton = nullptr;
    engine::Button* deleteCloudSaveButton = nullptr;
    engine::Button* devButton = nullptr;
    // Each channel has a pair of buttons instead of a single toggle.
    engine::Button* muteMusicButton = nullptr;
    engine::Button* unmuteMusicButton = nullptr;
    engine::Button* muteSFXButton = nullptr;
    engine::Button* unmuteSFXButton = nullptr;

    // Volumes, 0 to 1.
    engine::Slider* musicSlider = nullptr;
    engine::Slider* sfxSlider = nullptr;

    engine::Text* footerText = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
