/*
 * Plays the interface sounds and the music through two audio sources and keeps the two player
 * volumes. The Play methods pick a clip and hand it to one of three private helpers: Replace cuts
 * off the current effect, Overlay plays over it, and PlayTrack swaps the music. Awake publishes
 * the instance and pushes the saved volumes onto the sources; later volume changes go to the
 * record and the source together. Either source may be missing, and playback on it is then
 * skipped.
 */
#include "game/Scripts/NMenu/MenuAudioController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Data/SaveData.h"

namespace
{
engine::ComponentRegistration<MenuAudioController> registration("MenuAudioController");

// The comma expression registers the hook while statics are initialised and yields true only to
// give the variable a value. The hook clears the static pointer, which would otherwise outlive an
// engine reset.
[[maybe_unused]] const bool resetHooked =
    (engine::Engine::AddResetHook([] { MenuAudioController::Instance = nullptr; }), true);

// Player volumes are 0..1; a record edited by hand or from an old build may hold anything.
float SaneVolume(float _vol, const char* _what)
{
    // Tested before the clamp because every comparison with NaN is false, so std::clamp would pass
    // it through. Infinities are caught here too: minus infinity gives 1, not 0.
    if (!std::isfinite(_vol))
    {
        engine::Debug::LogWarning(std::string("MenuAudioController: ") + _what +
                                  " volume is not a number; using 1");
        return 1.0f;
    }
    return std::clamp(_vol, 0.0f, 1.0f);
}

// A player volume of 1 drives its source at 0.5, and 0.6 drives it at 0.3. Only the source gets
// the scaled value; the record keeps the player's own.
constexpr float VolumeScale = 0.5f;
} // namespace

MenuAudioController::~MenuAudioController()
{
    // The menu scene is reloaded after a wipe; nothing may keep pointing at the old controller.
    if (Instance == this)
        Instance = nullptr;
}

void MenuAudioController::Awake()
{
    Instance = this;
    // Going through the setters also repairs the record: a stored 1.7 is written back as 1.
    UpdateMusicVolume(SaveData::MusicVolume());
    UpdateSFXVolume(SaveData::SFXVolume());
}

void MenuAudioController::UpdateMusicVolume(float _vol)
{
    const float vol = SaneVolume(_vol, "music");
    // Saved before the source is looked at, so the setting is kept even when there is no source to
    // apply it to.
    SaveData::SetMusicVolume(vol);
    if (musicAudioSource)
        musicAudioSource->volume = vol * VolumeScale;
}

void MenuAudioController::UpdateSFXVolume(float _vol)
{
    const float vol = SaneVolume(_vol, "effects");
    SaveData::SetSFXVolume(vol);
    if (sfxAudioSource)
        sfxAudioSource->volume = vol * VolumeScale;
}

void MenuAudioController::TempMuteAudio(bool _mute)
{
    if (sfxAudioSource)
        sfxAudioSource->mute = _mute;
    if (musicAudioSource)
        musicAudioSource->mute = _mute;
}

void MenuAudioController::PlayButtonPress()
{
    Replace(buttonPress);
}
void MenuAudioController::PlayMenuForward()
{
    Replace(menuForward);
}
void MenuAudioController::PlayMenuBack()
{
    Replace(menuBack);
}
void MenuAudioController::PlayMenuError()
{
    Replace(menuError);
}
void MenuAudioController::PlayMenuEquip()
{
    Replace(equip);
}
void MenuAudioController::PlayMenuUpgrade()
{
    Replace(upgrade);
}

void MenuAudioController::PlayMenuPurchase(CurrencyType _type)
{
    // Replace makes the same test, but the clip is read from the source before Replace is reached.
    if (!sfxAudioSource)
        return;
    // Starts from the clip already on the source, so a value that matches no case replays that
    // clip.
    engine::AudioClip* clip = sfxAudioSource->clip;
    switch (_type)
    {
    case CurrencyType::Fuel:
        clip = purchaseFuel;
        break;
    case CurrencyType::PremiumCurrency:
        clip = purchaseGems;
        break;
    case CurrencyType::BaseCurrency:
        clip = purchaseCoins;
        break;
    }
    Replace(clip);
}

void MenuAudioController::PlayCountdown(bool _highPitch)
{
    Replace(_highPitch ? countdownPitched : countdown);
}
void MenuAudioController::PlayMissionClaim()
{
    Replace(missionClaim);
}
void MenuAudioController::PlayPerfectShift()
{
    // Overlay assigns no clip, so the effect last set by Replace stays on the source.
    Overlay(perfectShift);
}
void MenuAudioController::PlayPhoneBuzz()
{
    Overlay(phoneBuzz);
}
void MenuAudioController::PlayThud()
{
    Overlay(thud);
}

void MenuAudioController::PlayLaunch(TachoPosition _launchResult)
{
    switch (_launchResult)
    {
    case TachoPosition::Good:
        Overlay(goodLaunch);
        return;
    case TachoPosition::Perfect:
        Overlay(perfectLaunch);
        return;
    case TachoPosition::Limiter:
    case TachoPosition::Other:
        break;
    }
    // Limiter and Other share this clip, and so does any value outside the four cases.
    Overlay(shitLaunch);
}

void MenuAudioController::PlayWinMusic()
{
    PlayTrack(winMusic, false);
}
void MenuAudioController::PlayLossMusic()
{
    PlayTrack(lossMusic, false);
}
void MenuAudioController::PlayRaceMusic()
{
    PlayTrack(raceMusic, true);
}

void MenuAudioController::StopMusic()
{
    if (musicAudioSource)
        musicAudioSource->Stop();
}

void MenuAudioController::PlayMenuMusic()
{
    // A result track does not loop: back in the menus their own music takes over again, instead of
    // the menus falling silent for the rest of the run once the first result track has ended.
    PlayTrack(menuMusic, true);
}

void MenuAudioController::Replace(engine::AudioClip* _clip)
{
    if (!sfxAudioSource)
        return;
    sfxAudioSource->clip = _clip;
    // Rewound before Play, so the same clip asked for twice in a row starts from its beginning.
    sfxAudioSource->SetTime(0.0f);
    sfxAudioSource->Play();
}

void MenuAudioController::Overlay(engine::AudioClip* _clip)
{
    if (sfxAudioSource)
        sfxAudioSource->PlayOneShot(_clip);
}

// A track that has ended fails the isPlaying test, so asking for it again starts it over. That
// lets the win music play for a second win in a row.
void MenuAudioController::PlayTrack(engine::AudioClip* _clip, bool _loop)
{
    if (!musicAudioSource)
        return;
    // The same track asked for again keeps playing rather than restarting.
    if (musicAudioSource->clip == _clip && musicAudioSource->isPlaying())
        return;
    musicAudioSource->Stop();
    // The loop flag is set with every new track: after a result track left it false, the menu
    // music turns it on again.
    musicAudioSource->loop = _loop;
    musicAudioSource->clip = _clip;
    musicAudioSource->Play();
}

// The volumes are not among the fields; they come from SaveData in Awake.
void MenuAudioController::Reflect(engine::Fields& _fields)
{
    _fields.Field("buttonPress", buttonPress);
    _fields.Field("menuForward", menuForward);
    _fields.Field("menuBack", menuBack);
    _fields.Field("menuError", menuError);
    _fields.Field("equip", equip);
    _fields.Field("upgrade", upgrade);
    _fields.Field("purchaseCoins", purchaseCoins);
    _fields.Field("purchaseGems", purchaseGems);
    _fields.Field("purchaseFuel", purchaseFuel);
    _fields.Field("countdown", countdown);
    _fields.Field("countdownPitched", countdownPitched);
    _fields.Field("missionClaim", missionClaim);
    _fields.Field("perfectShift", perfectShift);
    _fields.Field("phoneBuzz", phoneBuzz);
    _fields.Field("thud", thud);
    _fields.Field("perfectLaunch", perfectLaunch);
    _fields.Field("goodLaunch", goodLaunch);
    _fields.Field("shitLaunch", shitLaunch);
    _fields.Field("menuMusic", menuMusic);
    _fields.Field("raceMusic", raceMusic);
    _fields.Field("winMusic", winMusic);
    _fields.Field("lossMusic", lossMusic);
    _fields.Field("sfxAudioSource", sfxAudioSource);
    _fields.Field("musicAudioSource", musicAudioSource);
}
