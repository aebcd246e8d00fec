// A start, in December with the garage's decoration and in June without it, writes no error line: the
// main menu, then the dealership's garage behind the loading screen.
#include <string>

#include <gtest/gtest.h>

#include "MetaMenuGame.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMain.h"
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"
#include "game/Scripts/SceneReferenceHolders/GarageSceneReferences.h"

namespace
{
// Joins the messages of level Error and Exception, one to a line, and skips the other levels. With
// nothing logged the result is empty, so comparing it with an empty string makes a failing test
// print the offending messages.
std::string Errors()
{
    std::string lines;
    for (const engine::LogEntry& entry : engine::Debug::History())
        if (entry.level == engine::LogLevel::Error || entry.level == engine::LogLevel::Exception)
            lines += entry.message + "\n";
    return lines;
}
} // namespace

TEST(StartLog, AStartInDecemberAndOneInJuneLogNoErrorLine)
{
    struct Case
    {
        int month;
        bool decorated;
    };
    for (const Case c : {Case{12, true}, Case{6, false}})
    {
        SCOPED_TRACE(c.month);
        MetaMenuGame game;
        // The clock is set before the boot so that the scenes already load under the chosen date.
        // Noon on the 15th is far enough from both ends of the month that no time zone can shift
        // it into another one.
        game.host.SetClock(engine::DateTime(2025, c.month, 15, 12, 0, 0, engine::DateTimeKind::Utc));
        ASSERT_TRUE(game.BootToMainMenu());
        game.Seconds(1.0);
        ASSERT_NE(GarageSceneReferences::Instance, nullptr);
        EXPECT_EQ(GarageSceneReferences::Instance->xmasObject != nullptr, c.decorated) << "in the showroom";

        game.Tap(game.Menus().mainMenu->referenceScript->carsButton->gameObject());
        game.Seconds(3.0);
        ASSERT_EQ(game.StackNames().back(), "MenuCarPurchaseCars");
        // The instance is looked up again after the tap, because the holder checked above was the
        // one present with the main menu.
        ASSERT_NE(GarageSceneReferences::Instance, nullptr);
        EXPECT_EQ(GarageSceneReferences::Instance->xmasObject != nullptr, c.decorated) << "in the garage";
        // Read last in each pass, so that it covers the boot as well as the way into the garage.
        EXPECT_EQ(Errors(), "");
    }
}
