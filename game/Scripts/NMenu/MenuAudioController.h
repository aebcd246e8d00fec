#pragma once
#include "engine/core/Behaviour.h"
#include "game/Scripts/Cars/TachoPosition.h"
#include "game/Scripts/Helpers/CurrencyType.h"

namespace engine
{
class AudioClip;
class AudioSource;
} // namespace engine

// Every interface sound of the game and the result music, on one effects source and one music source.
// It owns the two player volumes, saved in the record and applied at half strength.
class MenuAudioController : public engine::Behaviour
{
public:
    static inline MenuAudioController* Instance = nullptr;

    ~MenuAudioController() override;

    void UpdateMusicVolume(float _vol);
    void UpdateSFXVolume(float _vol);
    // Silences both sources around a full-screen advert; the volumes stay as they are.
    void TempMuteAudio(bool _mute);

    void PlayButtonPress();
    void PlayMenuForward();
    void PlayMenuBack();
    void PlayMenuError();
    void PlayMenuEquip();
    void PlayMenuUpgrade();
    void PlayMenuPurchase(CurrencyType _type);
    void PlayCountdown(bool _highPitch);
    void PlayMissionClaim();
    void PlayPerfectShift();
    void PlayPhoneBuzz();
    void PlayThud();
    void PlayLaunch(TachoPosition _launchResult);

    void PlayWinMusic();
    void PlayLossMusic();
    void PlayRaceMusic();
    void StopMusic();
    // The menus' own looping music; it keeps playing when it already does.
    void PlayMenuMusic();

    void Reflect(engine::Fields& _fields) override;

    engine::AudioClip* buttonPress = nullptr;
    engine::AudioClip* menuForward = nullptr;
    engine::AudioClip* menuBack = nullptr;
    engine::AudioClip* menuError = nullptr;
    engine::AudioClip* equip = nullptr;
    engine::AudioClip* upgrade = nullptr;
    engine::AudioClip* purchaseCoins = nullptr;
    engine::AudioClip* purchaseGems = nullptr;
    engine::AudioClip* purchaseFuel = nullptr;
    engine::AudioClip* countdown = nullptr;
    engine::AudioClip* countdownPitched = nullptr;
    engine::AudioClip* missionClaim = nullptr;
    engine::AudioClip* perfectShift = nullptr;
    engine::AudioClip* phoneBuzz = nullptr;
    engine::AudioClip* thud = nullptr;
    engine::AudioClip* perfectLaunch = nullptr;
    engine::AudioClip* goodLaunch = nullptr;
    engine::AudioClip* shitLaunch = nullptr;
    engine::AudioClip* menuMusic = nullptr;
    engine::AudioClip* raceMusic = nullptr;
    engine::AudioClip* winMusic = nullptr;
    engine::AudioClip* lossMusic = nullptr;
    engine::AudioSource* sfxAudioSource = nullptr;
    engine::AudioSource* musicAudioSource = nullptr;

protected:
    void Awake() override;

private:
    // Cuts off whatever the effects source played.
    void Replace(engine::AudioClip* _clip);
    // Plays on top of what the effects source plays.
    void Overlay(engine::AudioClip* _clip);
    void PlayTrack(engine::AudioClip* _clip, bool _loop);
};
