/*
 * Polls three keys each update to take screenshots, toggle the listed menus and switch a timed
 * capture routine. The keys are edited as characters and turned into key codes by ReadKeys, which
 * runs again when a character changes. One index names the files; it is loaded in Start, moved on
 * by TakeScreenshot and stored in OnDisable.
 */
#include "game/Scripts/Utility/ScreenShotUtility.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/ScreenCapture.h"

namespace
{
const engine::ComponentRegistration<ScreenShotUtility> registration("ScreenShotUtility");

constexpr const char* Folder = "Screenshots/";
constexpr const char* IndexKey = "screenshotIndex";

// Passes a single character through a string field. An empty text keeps the old key, and of a
// longer one only the first character counts: "Pq" gives 'P'.
void KeyField(engine::Fields& _fields, std::string_view _name, char& _key)
{
    std::string text(1, _key);
    _fields.Field(_name, text);
    if (!text.empty())
        _key = text[0];
}

// An unknown character gives the fallback, which ReadKeys sets to the key code already in use, so
// a bad edit leaves the old key working.
engine::KeyCode ToKey(char _character, engine::KeyCode _fallback)
{
    if (auto key = engine::KeyCodeFromName(std::string_view(&_character, 1)))
        return *key;
    engine::Debug::LogWarning(std::string("ScreenShotUtility: no key for '") + _character + "'");
    return _fallback;
}
} // namespace

void ScreenShotUtility::Reflect(engine::Fields& _fields)
{
    _fields.Field("menus", menus);
    _fields.Field("autoScreenshotWaitTimeSeconds", autoScreenshotWaitTimeSeconds);
    KeyField(_fields, "takeScreenshotKey", takeScreenshotKey);
    KeyField(_fields, "activeInActiveMenusKey", activeInActiveMenusKey);
    KeyField(_fields, "autoScreenshotKey", autoScreenshotKey);
}

void ScreenShotUtility::Start()
{
    std::error_code error;
    std::filesystem::create_directories(Folder, error);
    if (error)
        engine::Debug::LogError(std::string("ScreenShotUtility: cannot create ") + Folder + ": " +
                                error.message());
    index = engine::PreferenceStore::GetInt(IndexKey, 0);
    ReadKeys();
}

void ScreenShotUtility::ReadKeys()
{
    takeKey = ToKey(takeScreenshotKey, takeKey);
    menusKey = ToKey(activeInActiveMenusKey, menusKey);
    autoKey = ToKey(autoScreenshotKey, autoKey);
    // The characters are remembered even when no key was found, so the warning comes once per
    // change and not in every update.
    readTake = takeScreenshotKey;
    readMenus = activeInActiveMenusKey;
    readAuto = autoScreenshotKey;
}

void ScreenShotUtility::Update()
{
    if (readTake != takeScreenshotKey || readMenus != activeInActiveMenusKey || readAuto != autoScreenshotKey)
        ReadKeys();

    if (engine::Input::GetKeyDown(takeKey))
        TakeScreenshot();
    if (engine::Input::GetKeyDown(menusKey))
        for (engine::GameObject* menu : menus)
            if (menu)
                menu->SetActive(!menu->activeSelf());
    if (engine::Input::GetKeyDown(autoKey))
    {
        // The flag is flipped before the routine starts, because the routine's loop tests it and
        // would end without a shot if it were still false.
        autoScreenshotRunning = !autoScreenshotRunning;
        if (autoScreenshotRunning)
            autoRoutine = StartCoroutine(AutoScreenshots());
        else if (autoRoutine)
            StopCoroutine(autoRoutine);
    }
}

void ScreenShotUtility::OnDisable()
{
    engine::PreferenceStore::SetInt(IndexKey, index);
    autoScreenshotRunning = false;
}

std::string ScreenShotUtility::ScreenshotPath() const
{
    return engine::TextFormat::Format("{0}Screenshot-{1}.png", Folder, index);
}

void ScreenShotUtility::TakeScreenshot()
{
    // Step past every shot already on disk, so an earlier one is never overwritten.
    std::error_code error;
    // With index 3 and files 3 and 4 on disk, the index stops at 5. If the check itself fails,
    // exists returns false and the loop ends.
    while (std::filesystem::exists(ScreenshotPath(), error))
        ++index;
    engine::ScreenCapture::CaptureScreenshot(ScreenshotPath());
}

engine::Coroutine ScreenShotUtility::AutoScreenshots()
{
    while (autoScreenshotRunning)
    {
        TakeScreenshot();
        // Real time keeps the shots coming while the game's time is stopped.
        co_await engine::WaitForSecondsRealtime(autoScreenshotWaitTimeSeconds);
    }
}
