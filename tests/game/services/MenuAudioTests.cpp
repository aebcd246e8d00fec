// The menu audio controller's volumes, mute and its two sources.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestHost.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/NMenu/MenuAudioController.h"

using engine::AudioClipLibrary;

namespace
{
// Plays the menu audio controller's calls against real audio sources in a headless host. Create
// builds the controller with one effects source and one music source, and the tests then read
// clip, volume and play state from those sources. Saved volumes have to be set before Create,
// because the tests expect them to be applied by the time it returns.
class MenuAudioTest : public ::testing::Test
{
protected:
    // Built inactive and then switched on, as a scene does, so the sources are bound before creation.
    void Create()
    {
        engine::GameObject* root = engine::GameObject::Create("MenuAudioController");
        root->SetActive(false);
        audio = root->AddComponent<MenuAudioController>();
        audio->sfxAudioSource =
            engine::GameObject::Create("SFX", root->transform())->AddComponent<engine::AudioSource>();
        audio->musicAudioSource =
            engine::GameObject::Create("Music", root->transform())->AddComponent<engine::AudioSource>();
        audio->buttonPress = AudioClipLibrary::Get("ButtonPress");
        audio->menuBack = AudioClipLibrary::Get("MenuBack");
        audio->perfectShift = AudioClipLibrary::Get("PerfectShift");
        audio->purchaseCoins = AudioClipLibrary::Get("PurchaseCoins");
        audio->purchaseGems = AudioClipLibrary::Get("PurchaseGems");
        audio->purchaseFuel = AudioClipLibrary::Get("PurchaseFuel");
        audio->goodLaunch = AudioClipLibrary::Get("GoodLaunch");
        audio->perfectLaunch = AudioClipLibrary::Get("PerfectLaunch");
        audio->shitLaunch = AudioClipLibrary::Get("ShitLaunch");
        audio->winMusic = AudioClipLibrary::Get("WinMusic");
        audio->raceMusic = AudioClipLibrary::Get("RaceMusic");
        audio->menuMusic = AudioClipLibrary::Get("MenuMusic");
        root->SetActive(true);
        // The instance being set shows that switching the root on ran the controller's creation. A
        // failed ASSERT leaves Create alone, not the test that called it.
        ASSERT_EQ(MenuAudioController::Instance, audio);
    }
    // Valid only after Create, as audio is null until then.
    engine::AudioSource& Sfx() { return *audio->sfxAudioSource; }
    engine::AudioSource& Music() { return *audio->musicAudioSource; }

    engine::TestHost host;
    MenuAudioController* audio = nullptr;
};

TEST_F(MenuAudioTest, SavedVolumesApplyAtHalfStrengthAndMuteLeavesThemAlone)
{
    SaveData::SetSFXVolume(0.6f);
    Create();
    // Half of the saved 0.6 is 0.3. No music volume was saved here, so its 0.5 is half of a
    // default of 1.
    EXPECT_FLOAT_EQ(Sfx().volume, 0.3f);
    EXPECT_FLOAT_EQ(Music().volume, 0.5f);

    audio->UpdateMusicVolume(0.2f);
    // The save keeps the full 0.2 while the source gets 0.1. Saving the halved value would make
    // the music quieter on each load.
    EXPECT_FLOAT_EQ(SaveData::MusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(Music().volume, 0.1f);

    audio->TempMuteAudio(true);
    // Muting is read through the effective volume, because the volume field keeps its value. The
    // checks after unmuting would fail if mute worked by writing 0 into it.
    EXPECT_EQ(Sfx().EffectiveVolume(), 0.0f);
    EXPECT_EQ(Music().EffectiveVolume(), 0.0f);
    audio->TempMuteAudio(false);
    EXPECT_FLOAT_EQ(Sfx().volume, 0.3f);
    EXPECT_FLOAT_EQ(Music().volume, 0.1f);
    EXPECT_GT(Sfx().EffectiveVolume(), 0.0f);
}

TEST_F(MenuAudioTest, AVolumeThatIsNotANumberOrOutOfRangeIsRepaired)
{
    // NaN compares false with everything, so a plain range check made with less-than and
    // greater-than lets it through. It needs its own test in the repair.
    SaveData::SetSFXVolume(std::nanf(""));
    SaveData::SetMusicVolume(3.0f);
    Create();
    // Both bad values come back as 1 in the save itself, not just on the source, so the effects
    // source plays at 0.5.
    EXPECT_FLOAT_EQ(SaveData::SFXVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Sfx().volume, 0.5f);
    EXPECT_FLOAT_EQ(SaveData::MusicVolume(), 1.0f);
    EXPECT_TRUE(engine::Debug::HistoryContains("effects volume is not a number"));
}

TEST_F(MenuAudioTest, AReplaceSoundCutsTheLastOneAndAnOverlayPlaysAlongside)
{
    Create();
    audio->PlayButtonPress();
    audio->PlayMenuBack();
    // Both sounds go through the one effects source, so the later clip is the one it holds.
    EXPECT_EQ(Sfx().clip, audio->menuBack);
    EXPECT_TRUE(Sfx().isPlaying());
    audio->PlayPerfectShift();
    EXPECT_EQ(Sfx().clip, audio->menuBack) << "the overlay does not take the source";
    // An overlay is kept in the source's list of one-shots, which leaves the clip and its playback
    // untouched.
    ASSERT_EQ(Sfx().oneShots().size(), 1u);
    EXPECT_EQ(Sfx().oneShots()[0].clip, audio->perfectShift);

    struct Purchase
    {
        CurrencyType type;
        engine::AudioClip* clip;
    };
    // Purchase sounds are of the replacing kind, so each one can be read straight from the
    // source's clip.
    for (const Purchase& p : {Purchase{CurrencyType::BaseCurrency, audio->purchaseCoins},
                              Purchase{CurrencyType::PremiumCurrency, audio->purchaseGems},
                              Purchase{CurrencyType::Fuel, audio->purchaseFuel}})
    {
        audio->PlayMenuPurchase(p.type);
        EXPECT_EQ(Sfx().clip, p.clip);
    }

    struct Launch
    {
        TachoPosition position;
        engine::AudioClip* clip;
    };
    // Launch sounds are overlays and add to the one-shot list, so the newest entry is the one to
    // compare. Limiter and Other share a clip.
    for (const Launch& l :
         {Launch{TachoPosition::Good, audio->goodLaunch},
          Launch{TachoPosition::Perfect, audio->perfectLaunch},
          Launch{TachoPosition::Limiter, audio->shitLaunch}, Launch{TachoPosition::Other, audio->shitLaunch}})
    {
        audio->PlayLaunch(l.position);
        EXPECT_EQ(Sfx().oneShots().back().clip, l.clip);
    }
}

TEST_F(MenuAudioTest, AResultTrackAskedForAgainKeepsPlaying)
{
    Create();
    audio->PlayWinMusic();
    ASSERT_TRUE(Music().isPlaying());
    EXPECT_FALSE(Music().loop);
    // The serial tells a track that kept playing from one that was restarted. Clip and isPlaying
    // would look the same in both cases.
    const auto serial = Music().playSerial();
    audio->PlayWinMusic();
    EXPECT_EQ(Music().playSerial(), serial) << "not restarted";

    audio->PlayRaceMusic();
    EXPECT_EQ(Music().clip, audio->raceMusic);
    // Race music loops while the win track above plays once, so the loop flag has to be set again
    // at each change of track.
    EXPECT_TRUE(Music().loop);
    audio->StopMusic();
    EXPECT_FALSE(Music().isPlaying());
}

TEST_F(MenuAudioTest, TheMenusTakeTheirMusicBackAfterAResultTrackAndKeepItPlaying)
{
    Create();
    audio->PlayWinMusic();
    // Stopping the source by hand stands for the track's end, without running frames for its whole
    // length.
    Music().Stop(); // the result track has run out
    audio->PlayMenuMusic();
    EXPECT_EQ(Music().clip, audio->menuMusic);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Music().loop);
    const auto serial = Music().playSerial();
    audio->PlayMenuMusic();
    EXPECT_EQ(Music().playSerial(), serial) << "the menus' music is not restarted by the next show";

    // The loss track takes the music source in between, so this second request must change the
    // clip, where the one before it had to leave the playback alone.
    audio->PlayLossMusic();
    audio->PlayMenuMusic();
    EXPECT_EQ(Music().clip, audio->menuMusic) << "home from the results: the menus' music again";
}
} // namespace
