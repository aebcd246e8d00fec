/*
 * Checks a particle burst, a spinning object and a clickable text link frame by frame, against
 * values worked out by hand. The burst runs in stages: particles spread to their burst positions,
 * wait, then travel to the end point and are hidden as they arrive, after which onFinished is
 * raised. Forced random values make its two particles predictable. The burst depends on
 * TempData::deltaTime as well as on engine frames, so tests set it before they call Play.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Utility/Rotate360.h"
#include "game/Scripts/Utility/TmpLinkDetector.h"
#include "game/Scripts/Utility/UIBurstParticles.h"
#include "tests/game/device/DeviceFixture.h"

namespace
{
// Frames of 1/16 s, so the stages' fractions add up without rounding.
constexpr double Dt = 1.0 / 16.0;

class InterfaceEffectsTest : public DeviceFixture
{
protected:
    engine::RectTransform* Point(const char* _name, engine::Vector3 _position)
    {
        auto* rt = static_cast<engine::RectTransform*>(
            engine::GameObject::CreateWith<engine::RectTransform>(_name)->transform());
        rt->SetPosition(_position);
        return rt;
    }

    // Two particles: one thrown the whole radius to the right, slow-starting on half the line and fast;
    // one thrown half the radius upwards from the start point itself, slow.
    UIBurstParticles* TwoParticleBurst(float _afterBurstWait)
    {
        engine::Screen::SetSize(1000, 500);
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Burst");
        auto* burst = go->AddComponent<UIBurstParticles>();
        burst->whenToPlay = UIBurstParticles::EnablerType::ViaScript;
        burst->particleSprite = "ui/coin";
        burst->particleCount = 2;
        burst->burstTime = 0.25f;
        burst->afterBurstWaitTime = _afterBurstWait;
        burst->startPoint = Point("start", {100, 100, 5});
        burst->endPoint = Point("end", {900, 400, 5});
        // Four values go to each particle: direction, distance, start along the line and speed.
        // With a radius of 400 here, 0 and 1 throw the first to x = 100 + 400 = 500, 0.5 starts it
        // halfway at 300, and 1 gives speed 2. For the second, 0.25 is a quarter turn, so upwards;
        // its distance comes out as 200 and its speed as 1.
        engine::Random::ForceNextValues({0.0f, 1.0f, 0.5f, 1.0f, 0.25f, 0.25f, 0.0f, 0.0f});
        return burst;
    }

    static engine::Vector3 At(const UIBurstParticles::Particle& _p)
    {
        return _p.particleObject->transform()->position();
    }
};

void ExpectNear(engine::Vector3 _a, engine::Vector3 _b)
{
    EXPECT_NEAR(_a.x, _b.x, 0.01f);
    EXPECT_NEAR(_a.y, _b.y, 0.01f);
    EXPECT_NEAR(_a.z, _b.z, 0.01f);
}

TEST_F(InterfaceEffectsTest, ABurstSpraysWithinTheRadiusThenTheFasterParticlesArriveFirst)
{
    UIBurstParticles* burst = TwoParticleBurst(0.125f);
    int finished = 0;
    burst->onFinished.Add([&] { ++finished; });
    Step(1, Dt);
    // Play moves the particles at once, outside an engine frame, so the step length has to be in
    // TempData before the call.
    TempData::deltaTime = static_cast<float>(Dt);
    burst->Play();

    const std::vector<UIBurstParticles::Particle>& particles = burst->particles();
    ASSERT_EQ(particles.size(), 2u);
    ExpectNear(particles[0].burstPosition, {500, 100, 5});
    ExpectNear(particles[0].startPosition, {300, 100, 5});
    EXPECT_FLOAT_EQ(particles[0].speed, 2.0f);
    ExpectNear(particles[1].burstPosition, {100, 300, 5});
    ExpectNear(particles[1].startPosition, {100, 100, 5});
    EXPECT_FLOAT_EQ(particles[1].speed, 1.0f);
    EXPECT_EQ(particles[0].particleObject->name, "Particle");
    EXPECT_EQ(particles[0].particleObject->transform()->parent(), burst->transform());
    auto* image = particles[0].particleObject->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, "ui/coin");
    EXPECT_TRUE(image->preserveAspect);
    // A quarter of the burst on the first frame.
    ExpectNear(At(particles[0]), {350, 100, 5});

    // With burstTime at 0.25 s and frames of 1/16 s the spread takes four frames. Play was the
    // first, so three more bring both particles to their burst positions.
    Step(3, Dt);
    ExpectNear(At(particles[0]), {500, 100, 5});
    ExpectNear(At(particles[1]), {100, 300, 5});

    int frame = 0;
    int fastArrived = -1;
    int slowArrived = -1;
    // The object pointers are copied because the particle list is empty once the burst has
    // finished.
    engine::GameObject* fast = particles[0].particleObject;
    engine::GameObject* slow = particles[1].particleObject;
    while (finished == 0 && frame < 100)
    {
        Step(1, Dt);
        ++frame;
        if (fastArrived < 0 && !fast->activeSelf())
            fastArrived = frame;
        if (slowArrived < 0 && !slow->activeSelf())
            slowArrived = frame;
    }
    EXPECT_EQ(finished, 1);
    // The fast particle travels at twice the speed: it lands half the travel time (8 frames) earlier.
    ASSERT_GT(fastArrived, 0);
    EXPECT_EQ(slowArrived - fastArrived, 8);
    EXPECT_TRUE(burst->particles().empty());
    Step(5, Dt);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(burst->transform()->children().empty());
}

TEST_F(InterfaceEffectsTest, NoPauseGoesStraightFromBurstToTravel)
{
    // Counts the frames from Play to onFinished, on a reset engine so that the first burst cannot
    // run into the second. A result of 100 means it did not finish.
    auto framesToFinish = [this](float _wait)
    {
        engine::Engine::ResetAll();
        UIBurstParticles* burst = TwoParticleBurst(_wait);
        int finished = 0;
        burst->onFinished.Add([&] { ++finished; });
        TempData::deltaTime = static_cast<float>(Dt);
        burst->Play();
        int frames = 0;
        while (finished == 0 && frames < 100)
        {
            Step(1, Dt);
            ++frames;
        }
        return frames;
    };
    const int withPause = framesToFinish(0.25f);
    const int withoutPause = framesToFinish(0.0f);
    EXPECT_LT(withoutPause, 100);
    // A quarter-second pause is four frames of 1/16 s.
    EXPECT_EQ(withPause - withoutPause, 4);
}

TEST_F(InterfaceEffectsTest, WithTheGameTimeStoppedTheSpinAndTheBurstStandStill)
{
    engine::GameObject* turntable = engine::GameObject::Create("Turntable");
    turntable->AddComponent<Rotate360>();
    // Sixty frames of 1/60 s are one second, so the expected 25 degrees is the turn per second.
    Step(60, 1.0 / 60.0);
    EXPECT_NEAR(turntable->transform()->localEulerAngles().y, 25.0f, 0.05f);

    UIBurstParticles* burst = TwoParticleBurst(0.0f);
    TempData::deltaTime = 0.0f;
    burst->Play();
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i)
    {
        // Engine::Frame is called directly with TempData's step held at 0, so the burst makes no
        // progress however many frames pass, and its first particle is still at its start
        // position.
        TempData::deltaTime = 0.0f;
        engine::Engine::Frame(1.0 / 60.0);
    }
    EXPECT_NEAR(turntable->transform()->localEulerAngles().y, 25.0f, 0.05f);
    ASSERT_EQ(burst->particles().size(), 2u);
    ExpectNear(At(burst->particles()[0]), burst->particles()[0].startPosition);
}

TEST_F(InterfaceEffectsTest, ALinkClickOpensItsAddressAndAClickElsewhereDoesNothing)
{
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* label =
        engine::GameObject::CreateWith<engine::RectTransform>("Label", canvas->transform());
    auto* rt = static_cast<engine::RectTransform*>(label->transform());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({400, 24});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 20.0f;
    text->SetText("see <link=\"https://example.org/help\">help</link> now");
    auto* detector = label->AddComponent<TmpLinkDetector>();
    // The detector was given no text, so it must have found the one on its own object. The text is
    // therefore added first.
    ASSERT_EQ(detector->thisText, text);

    // Centred 400 x 24 box on the 1920 x 1080 screen; characters are 10 wide.
    engine::PointerEventData outside;
    // The box's left edge is 960 - 200 = 760. The tags take no width, so the word and space before
    // the link fill 40 units and the link runs from 800 to 840. An offset of 15 falls on the
    // second letter; the later offset of 45 falls on the link's first.
    outside.position = {760 + 15, 540};
    detector->OnPointerClick(outside);
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());

    engine::PointerEventData onLink;
    onLink.position = {760 + 45, 540};
    detector->OnPointerClick(onLink);
    EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{"https://example.org/help"});
}
} // namespace
