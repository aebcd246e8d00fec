/*
 * Plays clips through AudioSource and the mixer without listening to anything, checking positions,
 * states and the mixer's play history. Engine::Frame moves playback on by a fixed 0.1 s, so the
 * expected positions follow from the number of frames run. Clips are held by the fixture or the
 * test and sources point at them, while the engine owns the sources. The last two tests cover
 * creation from data and reading a clip's length from a WAV file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{
using namespace engine;

constexpr double Step = 0.1;

class AudioSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        Debug::SetEchoToStderr(false);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        // Turned off while the source has no clip yet, so that the tests themselves decide when
        // playback starts.
        source->playOnAwake = false;
        Engine::Frame(Step);
    }
    void TearDown() override
    {
        Engine::ResetAll();
        Debug::SetEchoToStderr(true);
    }
    void Run(int _frames)
    {
        for (int i = 0; i < _frames; ++i)
            Engine::Frame(Step);
    }

    // Sources keep plain pointers to these clips. TearDown resets the engine before the fixture's
    // members are destroyed, so no source outlives its clip.
    AudioClip shortClip{"ShortBeep", 0.5f};
    AudioClip longClip{"LongHum", 10.0f};
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayRunsOnRealTimeAndEndsAtTheClipsEnd)
{
    source->clip = &shortClip;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Run(2);
    // 2 frames of 0.1 s. The tolerance absorbs the rounding from adding 0.1 repeatedly.
    EXPECT_NEAR(source->time(), 0.2f, 1e-4);
    Time::SetTimeScale(0.0f); // a paused game still hears its sounds run on
    // 0.2 s plus three more frames reaches the clip's 0.5 s, so it ends although the time scale is
    // zero, and the position goes back to 0.
    Run(3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingWrapsAndPitchSpeedsThePositionUp)
{
    source->clip = &shortClip;
    source->loop = true;
    source->pitch = 2.0f;
    source->Play();
    Run(3); // 0.6 s of clip at double speed: wrapped once
    EXPECT_TRUE(source->isPlaying());
    // 3 frames x 0.1 s x pitch 2 = 0.6 s; less the clip's 0.5 s leaves 0.1 s.
    EXPECT_NEAR(source->time(), 0.1f, 1e-4);
}

TEST_F(AudioSourceTest, TimeSetsThePlayPositionWithinTheClip)
{
    source->clip = &longClip;
    // A position set before Play is kept, so playback starts there and not at 0.
    source->SetTime(4.75f);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 4.75f);
    source->SetTime(25.0f);
    EXPECT_FLOAT_EQ(source->time(), 10.0f); // not looping: held at the end, and it ends next frame
    source->loop = true;
    source->SetTime(25.0f);
    // When looping, the position wraps instead of being held: 25 s in a 10 s clip leaves 5 s.
    EXPECT_FLOAT_EQ(source->time(), 5.0f);
    source->SetTime(-1.0f);
    // A negative position becomes 0 even when looping; it does not wrap round to 9 s.
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndStopRewinds)
{
    source->clip = &longClip;
    source->Play();
    Run(2);
    source->Pause();
    // Five frames pass while paused, and the position must still read 0.2 s.
    Run(5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ReplacingTheClipCutsItButAOneShotPlaysAlongside)
{
    AudioClip other{"Other", 0.3f};
    source->clip = &longClip;
    source->Play();
    source->clip = &shortClip;
    // Assigning clip and calling Play again replaces the long clip, whereas PlayOneShot leaves the
    // clip member alone and runs beside it.
    source->Play();
    source->PlayOneShot(&other, 0.5f);
    EXPECT_EQ(source->clip, &shortClip);
    ASSERT_EQ(source->oneShots().size(), 1u);
    // 0.4 s lies between the two lengths: past the one-shot's 0.3 s, short of the clip's 0.5 s.
    Run(4);
    EXPECT_TRUE(source->oneShots().empty()); // the one-shot's 0.3 s are over
    EXPECT_TRUE(source->isPlaying());        // the 0.5 s clip is not

    const auto& history = AudioMixer::History();
    // The history records starts in order, so the long clip appears although it was cut off before
    // a frame ran. The source is given by its object's name.
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].clip, "LongHum");
    EXPECT_EQ(history[1].clip, "ShortBeep");
    EXPECT_EQ(history[2].clip, "Other");
    EXPECT_EQ(history[2].mode, AudioPlayMode::OneShot);
    EXPECT_FLOAT_EQ(history[2].volume, 0.5f);
    EXPECT_EQ(history[2].source, "Speaker");
}

TEST_F(AudioSourceTest, ASourceThatIsNotLiveDoesNotPlayAndGoesQuietWhenDisabled)
{
    source->clip = &longClip;
    source->Play();
    source->PlayOneShot(&shortClip);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->oneShots().empty());
    // Playing on an inactive object is refused with a logged message, and the source no longer
    // appears among the mixer's sources.
    source->Play();
    source->PlayOneShot(&shortClip);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Debug::HistoryContains("Can not play a disabled audio source"));
    EXPECT_TRUE(AudioMixer::Sources().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheSourceBecomesLive)
{
    auto* go = GameObject::Create("Music");
    // Deactivated before the component is added, so that the clip is in place when the source
    // first becomes live. playOnAwake keeps its default here.
    go->SetActive(false);
    auto* music = go->AddComponent<AudioSource>();
    music->clip = &longClip;
    music->loop = true;
    EXPECT_FALSE(music->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSourceTest, MasterAndSourceMuteSilenceWithoutTouchingVolumes)
{
    source->volume = 0.3f;
    AudioMixer::SetMasterVolume(0.5f);
    // Source volume times master volume: 0.3 x 0.5 = 0.15. Mutes bring the result to 0 but leave
    // both factors stored, so unmuting restores it.
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.15f);
    source->mute = true;
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.0f);
    source->mute = false;
    AudioMixer::SetMuted(true);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.0f);
    AudioMixer::SetMuted(false);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.15f);
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
    AudioMixer::SetMasterVolume(3.0f);
    // Master volume is limited to 1, so 3 is not kept.
    EXPECT_FLOAT_EQ(AudioMixer::masterVolume(), 1.0f);
}

TEST_F(AudioSourceTest, SourcesDestroyedByAResetLeaveNoneBehind)
{
    source->clip = &longClip;
    source->Play();
    ASSERT_EQ(AudioMixer::Sources().size(), 1u);
    Engine::ResetAll();
    EXPECT_TRUE(AudioMixer::Sources().empty());
    EXPECT_TRUE(AudioMixer::History().empty());
    Engine::Frame(Step); // nothing left to advance
}

TEST(AudioClipTest, SourcesAndClipsCanBeMadeFromData)
{
    // The registry returns a base-class owner; the cast gives null if the name is unknown or makes
    // another type.
    EXPECT_NE(dynamic_cast<AudioSource*>(TypeRegistry::CreateComponent("AudioSource").get()), nullptr);
    EXPECT_NE(dynamic_cast<AudioClip*>(TypeRegistry::CreateDataAsset("AudioClip").get()), nullptr);
}

TEST(AudioClipTest, ClipsByNameAreMadeOnceAndAWavFileGivesTheLength)
{
    AudioClip* a = AudioClipLibrary::Get("menuForward");
    EXPECT_EQ(AudioClipLibrary::Get("menuForward"), a);
    EXPECT_EQ(AudioClipLibrary::Get(""), nullptr);
    EXPECT_FLOAT_EQ(a->length(), AudioClip::DefaultLength);

    // 0.25 s of 16-bit mono at 8000 Hz, with an extra chunk before the sound.
    namespace fs = std::filesystem;
    fs::path file = fs::temp_directory_path() / "dragrace-clip-test.wav";
    {
        // The inner scope closes the stream, which flushes the file before WavLength opens it.
        std::ofstream out(file, std::ios::binary);
        // The helpers write integers in the machine's byte order; WAV expects little-endian.
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        // A quarter second: 8000 samples x 2 bytes / 4 = 4000 bytes.
        std::uint32_t dataSize = 8000 * 2 / 4;
        out.write("RIFF", 4);
        // The size of what follows this field: "WAVE", the fmt chunk, the padded LIST chunk and
        // the data chunk, 48 + 4000 = 4048 bytes.
        u32(4 + 8 + 16 + 8 + 3 + 1 + 8 + dataSize);
        out.write("WAVE", 4);
        out.write("fmt ", 4);
        u32(16);
        // Format 1 is plain PCM, followed by one channel.
        u16(1);
        u16(1);
        u32(8000);
        // Bytes per second, 8000 x 2; 4000 bytes of sound divided by this give the expected 0.25
        // s.
        u32(16000);
        u16(2);
        u16(16);
        out.write("LIST", 4);
        // The stated size leaves out the pad byte. A reader that skips 3 bytes instead of 4 would
        // miss the "data" chunk.
        u32(3);
        out.write("abc\0", 4); // odd chunk size, padded
        out.write("data", 4);
        u32(dataSize);
        out.write(std::string(dataSize, '\0').data(), dataSize);
    }
    auto length = AudioClip::WavLength(file);
    ASSERT_TRUE(length.has_value());
    EXPECT_FLOAT_EQ(*length, 0.25f);
    // The temporary stream truncates the file and closes at the end of the statement, so the next
    // read sees just this text.
    std::ofstream(file, std::ios::binary) << "not a wav";
    EXPECT_FALSE(AudioClip::WavLength(file).has_value());
    fs::remove(file);
}

} // namespace
