/*
 * Checks the application-level services: focus and pause messages, opened links, resettable
 * settings, quality levels and form-style URL escaping. The setters change static state that
 * outlives a test, so the fixture calls Engine::ResetAll on both sides. Most tests set a value and
 * read it back through the matching getter, while the focus test follows the change out to a
 * behaviour's callbacks. The escaping test needs no engine and runs without the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/UrlEncoding.h"

namespace
{
using namespace engine;

class FocusWatcher : public Behaviour
{
public:
    // Callbacks in order of arrival, so a test can check both their sequence and the absence of
    // repeats.
    std::vector<std::string> calls;

protected:
    void OnApplicationFocus(bool _focus) override { calls.push_back(_focus ? "focus" : "blur"); }
    void OnApplicationPause(bool _paused) override { calls.push_back(_paused ? "pause" : "resume"); }
};

class ApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::ResetAll(); }
    void TearDown() override
    {
        // The opener may capture a test's local variables by reference, so it must not stay
        // installed once the test body has ended.
        Application::SetUrlOpener(nullptr);
        Engine::ResetAll();
    }
};

TEST_F(ApplicationTest, FocusAndPauseReachBehavioursOncePerChange)
{
    auto* watcher = GameObject::Create("Watcher")->AddComponent<FocusWatcher>();
    // Runs a frame before the changes, so the watcher is a live part of the scene when they
    // arrive.
    Engine::Frame(1.0 / 60);
    Application::SetFocus(true); // already focused: nothing
    Application::SetFocus(false);
    Application::SetFocus(false);
    Application::SetPaused(true);
    Application::SetPaused(true);
    Application::SetPaused(false);
    Application::SetFocus(true);
    // Seven calls give four entries: the first SetFocus(true) and the repeated blur and pause
    // change nothing and send nothing.
    EXPECT_EQ(watcher->calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(Application::isFocused());
    EXPECT_FALSE(Application::isPaused());
}

TEST_F(ApplicationTest, LinksAreRecordedAndHandedToTheOpenerOnlyWhenOneIsInstalled)
{
    // Called with no opener installed: the link is recorded, but it is not replayed to the opener
    // set afterwards.
    Application::OpenURL("https://example.org/tos");
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& _url) { opened.push_back(_url); });
    Application::OpenURL("mailto:support@example.org?subject=Hi");
    Application::OpenURL("");
    EXPECT_EQ(Application::OpenedUrls(),
              (std::vector<std::string>{"https://example.org/tos", "mailto:support@example.org?subject=Hi"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:support@example.org?subject=Hi"}));
}

TEST_F(ApplicationTest, SettingsComeBackToTheBuildDefaultsOnReset)
{
    // The default is read from the build and not written out here, so the test holds whatever the
    // product is called.
    std::string product = Application::productName();
    EXPECT_FALSE(product.empty());
    EXPECT_FALSE(Application::version().empty());
    Application::SetProductName("Other");
    Application::SetVersion("9.9a");
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetSleepTimeout(SleepTimeout::NeverSleep);
    Application::SetIosTarget(true);
    EXPECT_EQ(Application::productName(), "Other");
    EXPECT_EQ(Application::version(), "9.9a");
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_TRUE(Application::isIosTarget());
    // The reset must undo each setter checked below and also empty the list of opened links.
    Engine::ResetAll();
    EXPECT_EQ(Application::productName(), product);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::SystemSetting);
    EXPECT_FALSE(Application::isIosTarget());
    EXPECT_TRUE(Application::OpenedUrls().empty());
}

TEST_F(ApplicationTest, QualityLevelsAreOrderedAndAnUnknownIndexChangesNothing)
{
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    // The second argument asks for the expensive changes too, which expensiveChangesApplied then
    // reports.
    QualitySettings::SetQualityLevel(0, true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(QualitySettings::expensiveChangesApplied());
    // Valid indexes for three names are 0 to 2, so 3 and -1 are both refused. The level stays 0
    // and the change count stays 1, from the accepted call.
    QualitySettings::SetQualityLevel(3);
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::changeCount(), 1);
    // Replacing the names also moves the level: from 0 to 3, the index of "High" in the new list.
    QualitySettings::SetNames({"Very Low", "low", "MEDIUM", "High"});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
}

TEST(UrlEncodingTest, EscapesLikeAWebFormPost)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // A space becomes "+", so a real plus must become %2B to stay distinct. Escaping works byte by
    // byte: the two UTF-8 bytes C3 A9 give %C3%A9. Letters, digits and - _ . * pass through
    // unchanged.
    const Case cases[] = {
        {"What I think of Drag Race", "What+I+think+of+Drag+Race"},
        {"a+b", "a%2Bb"},
        {"\n\nModel: PC", "%0A%0AModel%3A+PC"},
        {"1.0.0-a_b*", "1.0.0-a_b*"},
        {"caf\xC3\xA9 &=?/", "caf%C3%A9+%26%3D%3F%2F"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlEncoding::Escape(c.in), c.out) << c.in;
}

} // namespace
