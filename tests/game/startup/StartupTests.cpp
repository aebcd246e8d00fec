// The start-up chain end to end, through the headless host: scene 0 on a given save folder, then the
// preloader, then the menu scene's root.
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/CultureInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reflect/DataFolder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdvertService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/CloudSaveService.h"
#include "engine/services/ConsentService.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Text.h"
#include "game/PluginInterface/AdMob/QMAdMobManager.h"
#include "game/PluginInterface/Firebase/AnalyticsEvent.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/PluginInterface/Saving/CloudResult.h"
#include "game/PluginInterface/Saving/QMSavingManagement.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/GameManager.h"
#include "game/Scripts/Gameplay/PreloaderController.h"
#include "game/Scripts/NMenu/MenuComponents/QMMsgBox.h"
#include "game/Scripts/NMenu/MenuScripts/MenuLoading.h"

using engine::AnalyticsService;
using engine::CloudSaveService;
using engine::TestHost;

namespace
{
// Makes a new folder on each call, even for the same name, because of the random number. The
// caller has to remember the path and remove it.
std::filesystem::path NewFolder(const std::string& _name)
{
    std::random_device rd;
    auto folder =
        std::filesystem::temp_directory_path() / ("dragrace-startup-" + std::to_string(rd()) + "-" + _name);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string Text(const engine::AnalyticsParameter& _p)
{
    // get_if gives null when the value holds another type, so a number comes back as an empty
    // string.
    if (const auto* s = std::get_if<std::string>(&_p.value))
        return *s;
    return {};
}

// The first parameter named _param of every event named _event, in the order logged.
std::vector<std::string> EventValues(const std::string& _event, const std::string& _param)
{
    std::vector<std::string> values;
    // Events without the parameter add nothing, so the size of the result is not a count of all
    // events of that name.
    for (const auto& record : AnalyticsService::Instance().Events(_event))
        for (const auto& p : record.parameters)
            if (p.name == _param)
                values.push_back(Text(p));
    return values;
}

// Recovers the order in which the managers came up from the log, as no other record of it is used
// here. "GameManager: CarsManager initialised" has a prefix of 13 characters and a suffix of 12,
// which leaves the 11 of "CarsManager".
std::vector<std::string> InitialisedManagers()
{
    const std::string prefix = "GameManager: ";
    const std::string suffix = " initialised";
    std::vector<std::string> names;
    // The length test requires a name of at least one character. It also comes before the
    // subtraction in compare, which would wrap round on a message shorter than the suffix.
    for (const auto& entry : engine::Debug::History())
        if (entry.message.rfind(prefix, 0) == 0 && entry.message.size() > prefix.size() + suffix.size() &&
            entry.message.compare(entry.message.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(
                entry.message.substr(prefix.size(), entry.message.size() - prefix.size() - suffix.size()));
    return names;
}

// A file that cannot be opened gives an empty string and no error, so callers find out from the
// content they miss.
std::string ReadFile(const std::filesystem::path& _file)
{
    std::ifstream in(_file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// 2025-06-14 09:30:00 UTC.
engine::DateTime StartClock()
{
    return engine::DateTime(2025, 6, 14, 9, 30, 0, engine::DateTimeKind::Utc);
}

// Holds one application run at a time, on folders that outlast it. A test calls Run to choose a
// device, may then change stored values or services, and boots last. Calling Run again with the
// same name is a restart on the same save, and with a new name it is a fresh device that shares
// the cloud.
class StartupTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The host goes first, so that nothing is still using the folders when they are deleted.
        host.reset();
        std::error_code ec;
        for (const auto& folder : folders)
            std::filesystem::remove_all(folder, ec);
    }

    // A run of the application on one device's save folder; every device shares one cloud folder.
    void Run(const std::string& _device)
    {
        // The old run must end before the new host is made, since both use the same static
        // services and store.
        host.reset();
        // A known device gets its old folder back, which is how a saved record survives into a
        // second run. An unknown one starts empty.
        auto it = deviceFolders.find(_device);
        if (it == deviceFolders.end())
        {
            it = deviceFolders.emplace(_device, NewFolder(_device)).first;
            folders.push_back(it->second);
        }
        host = std::make_unique<TestHost>(TestHost::Options{it->second, 1, false});
        // Made on the first run and then kept, while the service is pointed at it again on every
        // run because the host is new.
        if (cloudFolder.empty())
        {
            cloudFolder = NewFolder("cloud");
            folders.push_back(cloudFolder);
        }
        CloudSaveService::Instance().SetFolder(cloudFolder);
        // Every run starts at the same moment, so a test that needs time to pass between runs must
        // advance the clock itself.
        host->SetClock(StartClock());
        // Set before any scene loads, because the device profile and frame rate are chosen from it
        // at start-up.
        engine::SystemInfo::SetSystemMemorySize(memoryMegabytes);
    }

    // Boots scene 0 and runs until the menu scene's root exists (at most 15 s of game time).
    bool BootToMenuScene()
    {
        if (!host->Boot())
            return false;
        // Scene loads take several frames, so the root is polled for, at most 900 times. A chain
        // that hangs ends as a false result and not as a test that never stops.
        for (int i = 0; i < 15 * 60 && !GameManager::Instance; ++i)
            host->Frames(1);
        // Two more frames after the root appears let its start-up work go on before a test looks
        // at the outcome.
        host->Frames(2);
        return GameManager::Instance != nullptr;
    }

    // Read by Run, so a change has no effect until the next call.
    int memoryMegabytes = 8192;
    std::unique_ptr<TestHost> host;
    std::map<std::string, std::filesystem::path> deviceFolders;
    std::filesystem::path cloudFolder;
    std::vector<std::filesystem::path> folders;
};

TEST_F(StartupTest, AFirstStartRunsTheChainInOrderAndItsRecordReachesASecondDevice)
{
    Run("phone");
    // Booted step by step instead of through BootToMenuScene, because the preloader scene has to
    // be looked at while it is still active.
    ASSERT_TRUE(host->Boot());
    host->Frames(3);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Preloader");
    auto* tip = TestHost::Find("Preloader/Canvas/tipText");
    ASSERT_NE(tip, nullptr);
    const std::string shown = tip->GetComponent<engine::Text>()->text();
    bool isTip = false;
    // Any of the tips will do, so the test does not depend on which one was picked.
    for (auto t : MenuLoading::tips)
        isTip = isTip || shown == t;
    EXPECT_TRUE(isTip) << "'" << shown << "' is not one of the loading tips";

    for (int i = 0; i < 15 * 60 && !GameManager::Instance; ++i)
        host->Frames(1);
    ASSERT_NE(GameManager::Instance, nullptr);
    host->Frames(2);

    // Whole lists are compared here and below, so a step that is missing, repeated or out of order
    // fails.
    EXPECT_EQ(EventValues("Preloader", "value"),
              (std::vector<std::string>{"PrePreloaderStart", "PreloaderStart", "MainSceneLoaded"}));
    EXPECT_EQ(InitialisedManagers(),
              (std::vector<std::string>{"RenderingManager", "MenuManager", "QMMsgBox", "CarsManager",
                                        "TrackLoader", "MissionsManager", "UpgradeTimerManager"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MenuScene");
    EXPECT_EQ(TestHost::Find("Preloader"), nullptr) << "the tip cover goes once the menu scene is in";
    EXPECT_EQ(engine::CultureInfo::CurrentCulture().Name(), "en-GB");
    EXPECT_TRUE(TempData::hasSeenPreloader);
    EXPECT_FLOAT_EQ(TempData::deltaTime, engine::Time::deltaTime());
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);

    // The first-start record.
    EXPECT_EQ(SaveData::Coins(), 2000);
    EXPECT_EQ(SaveData::Gems(), 5);
    EXPECT_EQ(SaveData::Energy(), 10);
    EXPECT_EQ(SaveData::GameOpens(), 1);
    // Kept in a local, because the later Run for the tablet replaces the store it is read from.
    const engine::DateTime firstOpen = SaveData::GameOpenTime();
    EXPECT_NE(firstOpen, engine::DateTime::MinValue());
    EXPECT_EQ(EventValues("DeviceProfile", "Text").size(), 1u);

    // Adverts are created once (by the preloader) and the scene root only passes consent on. The
    // service answers from its own thread, which unpaced headless frames can outrun.
    for (int i = 0; i < 600 && QMAdMobManager::CreationStatus() != QMAdMobCreationStatus::Created; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        host->Frames(1);
    }
    EXPECT_EQ(QMAdMobManager::CreationStatus(), QMAdMobCreationStatus::Created);
    EXPECT_EQ(engine::AdvertService::Instance().RequestConfigurations().size(), 2u);

    engine::Engine::SendApplicationFocus(true);
    // Signed in before the focus loss, so that the save it triggers can also be pushed to the
    // cloud.
    CloudSaveService::Instance().SetSignedIn(true);
    // Taken just before the focus loss. The check is for a rise and not an exact number, so extra
    // saves do no harm.
    const int commits = engine::PreferenceStore::SaveCount();
    engine::Engine::SendApplicationFocus(false);
    host->Frames(10);
    engine::Engine::SendApplicationFocus(true);
    // The first gain in a run is Cold and the one after the loss is Warm.
    EXPECT_EQ(EventValues("GainFocus", "type"), (std::vector<std::string>{"Cold", "Warm"}));
    EXPECT_EQ(EventValues("LoseFocus", "type"), (std::vector<std::string>{"LoseFocus"}));
    EXPECT_GT(engine::PreferenceStore::SaveCount(), commits);
    // Read from the file itself, since the store's getters would give the same values even if
    // nothing had been written.
    const std::string onDisk = ReadFile(engine::PreferenceStore::FilePath());
    EXPECT_NE(onDisk.find("QMSave.Meta"), std::string::npos);
    EXPECT_NE(onDisk.find("GameOpens"), std::string::npos);
    bool inCloud = false;
    for (const auto& file : std::filesystem::directory_iterator(cloudFolder))
        inCloud = inCloud || file.path().filename().string().find("qmsave") != std::string::npos;
    EXPECT_TRUE(inCloud) << "the focus loss pushed the record";

    // Another device, signed in to the same cloud, pulls that record.
    Run("tablet");
    CloudSaveService::Instance().SetSignedIn(true);
    // The tablet is empty and is deliberately not booted, as a boot would count an open of its
    // own. The 1 found after the pull can then only be the phone's.
    EXPECT_EQ(SaveData::GameOpens(), 0);
    std::optional<CloudResult> pulled;
    // The optional stays empty until the callback runs, which keeps "no answer within 60 frames"
    // apart from an answer that reports failure.
    QMSavingManagement::Pull([&](CloudResult _r) { pulled = _r; });
    for (int i = 0; i < 60 && !pulled; ++i)
        host->Frames(1);
    ASSERT_TRUE(pulled.has_value());
    EXPECT_EQ(*pulled, CloudResult::Success);
    EXPECT_EQ(SaveData::GameOpens(), 1);
    EXPECT_EQ(SaveData::GameOpenTime(), firstOpen);
}

TEST_F(StartupTest, ASecondBootCountsTheOpenAgainAndItsFirstFocusIsCold)
{
    Run("phone");
    ASSERT_TRUE(BootToMenuScene());
    const engine::DateTime firstOpen = SaveData::GameOpenTime();
    // The focus loss commits the record to the phone's folder, where the second run finds it.
    engine::Engine::SendApplicationFocus(false);

    Run("phone");
    // Run sets the clock back to 09:30, so without these three hours a first-open time that was
    // overwritten could look the same as one that was kept.
    host->AdvanceClock(engine::TimeSpan::FromHours(3));
    ASSERT_TRUE(BootToMenuScene());
    EXPECT_EQ(SaveData::GameOpens(), 2);
    EXPECT_EQ(SaveData::GameOpenTime(), firstOpen) << "the first open's time is kept";

    // Four signals give three gains: Cold, then Warm after the loss, then Warm again, although no
    // loss came before the last one.
    engine::Engine::SendApplicationFocus(true);
    engine::Engine::SendApplicationFocus(false);
    engine::Engine::SendApplicationFocus(true);
    engine::Engine::SendApplicationFocus(true);
    EXPECT_EQ(EventValues("GainFocus", "type"), (std::vector<std::string>{"Cold", "Warm", "Warm"}));
}

TEST_F(StartupTest, AFinishedTutorialOpensTheMainMenuEnvironmentBehindTheLoadingScreen)
{
    Run("phone");
    // Written straight to the store after Run and before the boot, which reads it to choose
    // between the tutorial and the menus.
    engine::PreferenceStore::SetString("CurrentTutorialStep", "TutorialComplete");
    ASSERT_TRUE(BootToMenuScene());
    // The environment scene is loaded after the menu scene's root exists, so it needs some more
    // frames.
    host->Seconds(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenuEnvironment");
    // The environment becomes the active scene but does not replace the menu scene, which has to
    // stay loaded beneath it.
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("MenuScene").isLoaded());
    // The first-start test expects one device profile event. With the tutorial finished there is
    // none.
    EXPECT_TRUE(EventValues("DeviceProfile", "Text").empty());
    EXPECT_EQ(EventValues(std::string(AnalyticsService::ScreenViewEvent),
                          std::string(AnalyticsService::ScreenNameParameter))
                  .front(),
              "LoadingScreen");
}

TEST_F(StartupTest, ADamagedCarSelectionIsRepairedAtStartAndTheGameHasACar)
{
    // One value is far too high and one is negative, so a check of a single bound would miss one
    // of them.
    const int storedTypes[] = {999, -1};
    for (const int type : storedTypes)
    {
        // Each value gets its own device, such as "phone999", so that the repair saved in the
        // first round cannot help the second.
        Run("phone" + std::to_string(type));
        engine::PreferenceStore::SetString("CurrentTutorialStep", "TutorialComplete");
        engine::PreferenceStore::SetInt("CurrentCarType", type);
        ASSERT_TRUE(BootToMenuScene()) << type;
        host->Seconds(1);
        EXPECT_EQ(SaveData::CurrentCarType(), 0) << type;
        ASSERT_NE(CarsManager::Instance, nullptr);
        EXPECT_NE(CarsManager::Instance->playerCurrentCar, nullptr) << type;
        // The repair must also be logged with the bad value, for example "car selection (type
        // 999".
        EXPECT_TRUE(engine::Debug::HistoryContains("car selection (type " + std::to_string(type))) << type;
    }
}

TEST_F(StartupTest, TheMenuSceneStartedDirectlyCountsTheOpenOnceAndLogsTheDeviceProfile)
{
    struct Case
    {
        int megabytes;
        const char* profile;
        int frameRate;
    };
    // Three memory sizes cover the three profiles. The low one halves the frame rate to 30, while
    // the middle and high ones share 60 and differ only in the profile logged.
    for (const Case& c :
         {Case{2048, "DeviceLow", 30}, Case{4096, "DeviceMid", 60}, Case{8192, "DeviceHigh", 60}})
    {
        SCOPED_TRACE(c.profile);
        memoryMegabytes = c.megabytes;
        Run(c.profile);
        // Loads the menu scene by index without the boot scene and the preloader, so the scene has
        // to do the first-start work itself.
        ASSERT_TRUE(engine::SceneManager::LoadScene(2).IsValid());
        host->Frames(2);
        ASSERT_NE(GameManager::Instance, nullptr);
        // The full chain also ends with 1, so the open is counted once whichever way the menu
        // scene is reached.
        EXPECT_EQ(SaveData::GameOpens(), 1);
        EXPECT_NE(SaveData::GameOpenTime(), engine::DateTime::MinValue());
        EXPECT_EQ(engine::Time::targetFrameRate(), c.frameRate);
        // Nothing started the analytics service, so the events wait in the wrapper's queue.
        std::vector<std::string> queued;
        // Other events may be waiting too. Keeping just these two names still checks their number
        // and their order.
        for (const auto& event : QMFirebaseManager::Analytics().Queue())
            if (event.name == "Preloader" || event.name == "DeviceProfile")
                queued.push_back(event.name + ":" + event.paramValueString);
        EXPECT_EQ(queued, (std::vector<std::string>{"Preloader:MainSceneLoaded",
                                                    std::string("DeviceProfile:") + c.profile}));
    }
}

TEST_F(StartupTest, PausingLogsTheTimersAndResumingLogsNothing)
{
    Run("phone");
    ASSERT_TRUE(BootToMenuScene());
    host->Seconds(2);
    engine::Engine::SendApplicationPause(true);
    engine::Engine::SendApplicationPause(false);
    // Fetched after both the pause and the resume, so the single event shows that resuming added
    // none.
    auto events = AnalyticsService::Instance().Events("TavrelTimer");
    ASSERT_EQ(events.size(), 1u);
    // Starting at -1 makes a missing parameter fail the checks below, where 0 might pass for a
    // real time.
    double value = -1, count = -1;
    std::string text;
    for (const auto& p : events[0].parameters)
    {
        if (p.name == "value")
            value = std::get<double>(p.value);
        else if (p.name == "count")
            count = std::get<double>(p.value);
        else if (p.name == "text")
            text = Text(p);
    }
    // A first start is in the tutorial race, so the night track is the active scene and the level
    // time counts from its load.
    EXPECT_EQ(text, "Track1Night");
    // No frame has run since the pause, so the engine's time is still the one that was logged and
    // the two can be compared exactly.
    EXPECT_DOUBLE_EQ(count, static_cast<double>(engine::Time::timeSinceLevelLoad()));
    EXPECT_GT(count, 0.0);
    EXPECT_GT(value, count) << "real time since start-up includes the start-up scenes";
}

TEST_F(StartupTest, ServicesThatNeverAnswerHoldTheFirstSceneTenSecondsAtMost)
{
    Run("phone");
    // Has to come before the boot, as the first scene waits for this service from its start.
    ASSERT_TRUE(TestHost::Service("analytics", "dependency", "never"));
    ASSERT_TRUE(host->Boot());
    // 9.5 seconds and then 10.5 in total lie on either side of the ten-second limit, so both a
    // wait that is too short and one that never ends are caught.
    host->Seconds(9.5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Prepreloader");
    host->Seconds(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Preloader");
    // The chain has moved on with the service still not set up. Later code cannot take reaching
    // the preloader as proof that it is.
    EXPECT_FALSE(QMFirebaseManager::SetUp());
}

TEST_F(StartupTest, ARequiredConsentFormIsShownOnceAndItsDismissalStartsAdverts)
{
    Run("phone");
    engine::ConsentService& consent = engine::ConsentService::Instance();
    // Set after Run and before the boot, so the first consent check already finds that a form is
    // required.
    consent.SetStatus(engine::ConsentStatus::Required);
    // The player answers once the form is up; the service's report of it is taken before the frames go
    // on, so the order of events does not hang on how fast its thread is.
    consent.SetFormWaitsForAnswer(true);
    ASSERT_TRUE(host->Boot());
    // Frames run until the form is up, because an answer given earlier would have no form to go
    // to.
    for (int i = 0; i < 15 * 60 && !consent.IsFormShowing(); ++i)
        host->Frames(1);
    ASSERT_TRUE(consent.IsFormShowing());
    consent.AnswerForm(true);
    consent.WaitForReports();
    for (int i = 0; i < 15 * 60 && !GameManager::Instance; ++i)
        host->Frames(1);
    ASSERT_NE(GameManager::Instance, nullptr);
    host->Frames(2);
    int shows = 0;
    // Counted over all calls up to the menu scene, so a second request from any later step of the
    // start-up would show here.
    for (const auto& call : engine::ConsentService::Instance().Calls())
        shows += call.rfind("ShowForm", 0) == 0 ? 1 : 0;
    EXPECT_EQ(shows, 1);
    // Compared with NotCreated and not with Created, since the advert service answers from its own
    // thread and may not have finished by now.
    EXPECT_NE(QMAdMobManager::CreationStatus(), QMAdMobCreationStatus::NotCreated)
        << "the consent-dismissed listener set adverts up";
}

TEST_F(StartupTest, AFailedAdvertShowsTheMessageAndLogsThePlacement)
{
    Run("phone");
    ASSERT_TRUE(BootToMenuScene());
    GameManager::Instance->OnAdFailed("TestDrive");
    ASSERT_NE(QMMsgBox::Instance, nullptr);
    // No frame runs after the failure, so the message may still be in the queue. The one on screen
    // is looked at first and the front of the queue after it.
    std::optional<QMMsgBox::QMMsgBoxMessage> shown = QMMsgBox::Instance->currentMessage;
    if (!shown && !QMMsgBox::Instance->messageBoxQueue.empty())
        shown = QMMsgBox::Instance->messageBoxQueue.front();
    ASSERT_TRUE(shown.has_value());
    std::string title = shown->title;
    // Raising the title here makes the check hold whether it is stored as given or already in
    // capitals. The cast to unsigned char is needed because toupper is undefined for negative
    // values.
    for (char& c : title)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(title, "VIDEO FAILED") << "the box shows its titles in capitals";
    EXPECT_EQ(shown->message, "An error occurred when showing the advert. Please try again soon.");
    EXPECT_EQ(EventValues("NoAdFill", "value"), (std::vector<std::string>{"TestDrive"}));
}

// The menu scene carries copies of the roster's, the missions' and the track table's components; they must
// not drift from the prefabs those data files are edited in.
TEST(MenuSceneData, HoldsTheRosterMissionsAndTracksAsThePrefabsDefineThem)
{
    // The last two arguments of parse turn on exceptions and allow comments in the data. A missing
    // file reads as empty text, so it ends in a parse error and not in a comparison of two empty
    // objects.
    auto read = [](const std::string& _path)
    { return nlohmann::json::parse(ReadFile(engine::DataFolder::Resolve(_path)), nullptr, true, true); };
    nlohmann::json scene = read("Scenes/MenuScene.scene.json");
    // Points into scene, which must therefore stay alive and unchanged while managers is used.
    const nlohmann::json* managers = nullptr;
    for (const auto& object : scene["objects"])
        if (object["name"] == "Managers")
            managers = &object;
    ASSERT_NE(managers, nullptr);
    for (const char* prefab :
         {"Prefabs/Cars/CarsManager.prefab.json", "Prefabs/Gameplay/MissionsManager.prefab.json",
          "Prefabs/Races/TrackLoader.prefab.json"})
    {
        nlohmann::json root = read(prefab)["objects"][0];
        bool found = false;
        // The copy is found by name, so its place among the children is free, but renaming it in
        // the scene or the prefab alone fails the test.
        for (const auto& child : (*managers)["children"])
            if (child["name"] == root["name"])
            {
                found = true;
                // The whole component data is compared, so a single value edited on one side is
                // enough to fail. The order of keys inside an object does not matter.
                EXPECT_EQ(child["components"], root["components"]) << prefab;
            }
        // Without this check a prefab with no copy in the scene would pass, as nothing would have
        // been compared.
        EXPECT_TRUE(found) << prefab;
    }
}
} // namespace
