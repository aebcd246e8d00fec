/*
 * Checks typed saved values against the preference store beneath them: a test binds a key through
 * a type's Get, changes either the value object or the store, and compares the two. A value object
 * caches what it has read, so the tests move between both sides with Invalidate, which forces a
 * new read, and Restart, which begins a run that sees just the committed data. QMSaveMetadata
 * keeps a write time or a deletion mark beside the synced keys, and SaveAll commits the values
 * together with that record. Write times are compared with StartTime(), so the clock has to stand
 * still between a write and its check.
 */
#include "GameDataTest.h"

#include <csignal>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <sys/resource.h>

#include "engine/core/CultureInfo.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/PluginInterface/Saving/QMSaveBool.h"
#include "game/PluginInterface/Saving/QMSaveDateTime.h"
#include "game/PluginInterface/Saving/QMSaveEnum.h"
#include "game/PluginInterface/Saving/QMSaveFloat.h"
#include "game/PluginInterface/Saving/QMSaveInt.h"
#include "game/PluginInterface/Saving/QMSaveList.h"
#include "game/PluginInterface/Saving/QMSaveMetadata.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"
#include "game/PluginInterface/Saving/QMSaveString.h"
#include "game/PluginInterface/Saving/QMSaveUtility.h"
#include "game/Scripts/Gameplay/TutorialStep.h"
#include "game/Scripts/Rendering/GraphicalQuality.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::PreferenceStore;

namespace
{
class QMSaveValuesTest : public GameDataTest
{
};

// The key alone selects the object. The second Get passes a default of 0 and the other flag, yet
// returns the same address and still reads 2000, so whichever binding runs first fixes the
// default.
TEST_F(QMSaveValuesTest, OneKeyIsOneObjectAndAnotherClassIsRefused)
{
    QMSaveInt& first = QMSaveInt::Get("Coins", 2000, true);
    QMSaveInt& second = QMSaveInt::Get("Coins", 0, false);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.Value(), 2000) << "the first binding's default stands";

    try
    {
        // FAIL() returns from the test, so getting past the Get ends the test there and the
        // handler below runs for a thrown std::logic_error alone.
        QMSaveString::Get("Coins", "", true);
        FAIL() << "binding an int key as a string must fail";
    }
    catch (const std::logic_error& _error)
    {
        EXPECT_STREQ(_error.what(),
                     "QMSave:: key 'Coins' is already registered as QMSaveInt but was requested as "
                     "QMSaveString. A key must map to a single type.");
    }
    try
    {
        QMSaveEnum<GraphicalQuality>::Get("Coins", true);
        FAIL();
    }
    catch (const std::logic_error& _error)
    {
        // The requested type is reported with its enum argument, so two enum instantiations can be
        // told apart in the message. The rest of the wording is already pinned by the exact
        // comparison above.
        EXPECT_NE(std::string(_error.what()).find("requested as QMSaveEnum<GraphicalQuality>"),
                  std::string::npos)
            << _error.what();
    }
    // An empty key is refused when binding, with a different exception type from the type clash,
    // while Find answers it with a null pointer instead of throwing.
    EXPECT_THROW(QMSaveInt::Get("", 0, true), std::invalid_argument);
    EXPECT_EQ(QMSaveRegistry::Find(""), nullptr);
}

TEST_F(QMSaveValuesTest, ReadsLoadOnceAndWritesGoStraightToTheStore)
{
    // The stored 7 exists before the first read, so it beats the default of 5. The 9 is then
    // written behind the object, which goes on returning 7 until Invalidate makes it read again.
    PreferenceStore::SetInt("Gems", 7);
    QMSaveInt& gems = QMSaveInt::Get("Gems", 5, true);
    EXPECT_EQ(gems.Value(), 7);
    PreferenceStore::SetInt("Gems", 9);
    EXPECT_EQ(gems.Value(), 7) << "served from the cache";
    gems.Invalidate();
    EXPECT_EQ(gems.Value(), 9);

    QMSaveFloat& volume = QMSaveFloat::Get("SFXVolume", 1.0f, true);
    volume.SetValue(0.3f);
    // SetValue reaches the store at once, without a SaveAll. Exact float comparison holds because
    // the same 0.3f goes in and comes out without arithmetic.
    EXPECT_EQ(PreferenceStore::GetFloat("SFXVolume"), 0.3f);
    QMSaveString& name = QMSaveString::Get("Name", "N/A", true);
    EXPECT_EQ(name.Value(), "N/A");
    name.SetValue("Ådne");
    EXPECT_EQ(PreferenceStore::GetString("Name"), "Ådne");

    // Not committed: a new run reads the last committed record.
    Restart();
    // The key is bound again after each Restart instead of reusing the earlier reference. 1.0 is
    // the default showing through, since the 0.3 was written to the store but not committed; with
    // SaveAll before the second Restart it survives.
    EXPECT_EQ(QMSaveFloat::Get("SFXVolume", 1.0f, true).Value(), 1.0f);
    QMSaveFloat::Get("SFXVolume", 1.0f, true).SetValue(0.3f);
    QMSaveUtility::SaveAll();
    Restart();
    EXPECT_EQ(QMSaveFloat::Get("SFXVolume", 1.0f, true).Value(), 0.3f);
}

TEST_F(QMSaveValuesTest, ASaveTheDiskRefusesSaysSoAndTheNextSaveWritesEverything)
{
    QMSaveInt::Get("Coins", 2000, true).SetValue(9000);
    // A file size limit stands for a full disk: writes past it fail instead of filling it.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored, the write fails with an error that the save code can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    // Just the soft limit drops, to 16 bytes. The hard limit stays as it was, which is what lets
    // an ordinary process raise the soft limit again afterwards.
    full.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    engine::Debug::ClearHistory();
    // The result is held in a variable so that the limit and the handler are restored before an
    // expectation can print. The limit covers the whole process, so test output redirected to a
    // file would hit it too.
    const bool saved1 = QMSaveUtility::SaveAll();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved1);
    EXPECT_TRUE(engine::Debug::HistoryContains("kept and written at the next save"));

    // Room again: the next save point writes the value and its write time.
    ASSERT_TRUE(QMSaveUtility::SaveAll());
    Restart();
    EXPECT_EQ(QMSaveInt::Get("Coins", 2000, true).Value(), 9000);
    // The assertion guards the dereference on the next line. Finding the entry after a Restart
    // also shows that the write time reached the disk along with the value, and that the failed
    // save did not lose it.
    ASSERT_NE(QMSaveMetadata::FindEntry("Coins"), nullptr);
    EXPECT_EQ(QMSaveMetadata::FindEntry("Coins")->ticks, StartTime().Ticks());
}

// A stored 2 reads false although the default is true, so a number other than 1 neither counts as
// true nor falls back to the default.
TEST_F(QMSaveValuesTest, BoolsAreOneOrZero)
{
    PreferenceStore::SetInt("Two", 2);
    EXPECT_FALSE(QMSaveBool::Get("Two", true, true).Value());
    QMSaveBool& flag = QMSaveBool::Get("Flag", true, true);
    EXPECT_TRUE(flag.Value());
    // Reading a default leaves no entry behind. The -1 passed to GetInt below tells a missing
    // entry apart from a stored 0.
    EXPECT_FALSE(PreferenceStore::HasKey("Flag"));
    flag.SetValue(false);
    EXPECT_EQ(PreferenceStore::GetInt("Flag", -1), 0);
    flag.SetValue(true);
    EXPECT_EQ(PreferenceStore::GetInt("Flag", -1), 1);
}

// A text under an int key is treated as unreadable: the read yields 2000, and the stored text
// stays for whoever wrote it. The second search uses the shorter "key 'Coins'", so a repeat
// warning with other wording would be counted as well.
TEST_F(QMSaveValuesTest, AValueStoredAsAnotherKindReadsTheDefaultWithOneWarning)
{
    PreferenceStore::SetString("Coins", "lots");
    PreferenceStore::SetInt("Gems", 12);
    EXPECT_EQ(QMSaveInt::Get("Coins", 2000, true).Value(), 2000);
    EXPECT_EQ(engine::Debug::CountContaining("key 'Coins' holds a string entry"), 1u);
    EXPECT_EQ(QMSaveInt::Get("Coins", 2000, true).Value(), 2000);
    EXPECT_EQ(engine::Debug::CountContaining("key 'Coins'"), 1u) << "one line, not one per read";
    EXPECT_EQ(QMSaveInt::Get("Gems", 5, true).Value(), 12);
    EXPECT_EQ(PreferenceStore::GetString("Coins"), "lots") << "a read never rewrites the entry";
}

TEST_F(QMSaveValuesTest, DatesAreStoredAsUtcTextAndReadAsLocalTime)
{
    // Paris is one hour ahead of UTC on 5 March, before summer time starts, so 07:04:09 local is
    // stored with hour 6.
    ScopedTimeZone paris("Europe/Paris");
    QMSaveDateTime& date = QMSaveDateTime::Get("When", true);
    const DateTime local(2024, 3, 5, 7, 4, 9, DateTimeKind::Local);
    // The text's finest part is the second, so the added 250 ms cannot survive. Invalidate below
    // is needed to see that, because it makes the value come from the text and not from the cache.
    date.SetValue(local.AddMilliseconds(250));
    EXPECT_EQ(PreferenceStore::GetString("When"), "2024:3:5:6:4:9");
    date.Invalidate();
    EXPECT_EQ(date.Value(), local) << "read back at 07:04:09 local, the fraction gone";
    EXPECT_EQ(date.Value().Kind(), DateTimeKind::Local);

    // A UTC date keeps its time; the text has no leading zeros.
    date.SetValue(DateTime(2030, 12, 31, 23, 0, 5, DateTimeKind::Utc));
    EXPECT_EQ(PreferenceStore::GetString("When"), "2030:12:31:23:0:5");
}

// A stored text is first read as six numbers split by colons. A part that is no number takes the
// default's part; a text that still gives no date is tried as a culture date, and after that the
// whole default is used. The log line appears when something had to be replaced by the default,
// not when the culture form was read.
TEST_F(QMSaveValuesTest, StoredDateTextsFallBackPartByPartThenToTheCultureThenToTheDefault)
{
    // The culture is fixed because the second attempt depends on it; the outcome would otherwise
    // vary with the machine's settings.
    engine::CultureInfo::SetCurrentCulture("en-GB");
    const DateTime fallback(2020, 6, 15, 12, 30, 45, DateTimeKind::Utc);
    struct Case
    {
        const char* text;
        DateTime utc;
        bool logs;
    };
    // In the second row the day "x" becomes 15, from the default 2020-06-15, while year, month and
    // time stay. Month 13 and 30 February consist of proper numbers but form no date, so no single
    // part can be replaced and the whole default applies. "1:2:3" has three parts where six are
    // needed.
    const Case cases[] = {
        {"2024:3:5:7:4:9", DateTime(2024, 3, 5, 7, 4, 9, DateTimeKind::Utc), false},
        {"2024:3:x:7:4:9", DateTime(2024, 3, 15, 7, 4, 9, DateTimeKind::Utc), true}, // the default's day
        {"2024:13:5:7:4:9", fallback, true}, // no month 13, no culture text
        {"2024:2:30:0:0:0", fallback, true},
        {"garbage", fallback, true},
        {"1:2:3", fallback, true},
        {"2024-03-05T07:04:09Z", DateTime(2024, 3, 5, 7, 4, 9, DateTimeKind::Utc), false},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        engine::Debug::ClearHistory();
        // A new key for each row gives it a value object of its own, so no cached date carries
        // over from the row before.
        const std::string key = "Date" + std::to_string(index++);
        PreferenceStore::SetString(key, c.text);
        DateTime read = QMSaveDateTime::Get(key, fallback, true).Value();
        // Value() gives local time, so both sides are compared in UTC to keep the result
        // independent of the machine's zone.
        EXPECT_EQ(QMSaveDateTime::ToUtc(read), c.utc) << c.text;
        EXPECT_EQ(engine::Debug::HistoryContains("QMSave:: date '" + key + "'"), c.logs) << c.text;
    }
    // An empty text is the default, quietly.
    PreferenceStore::SetString("Empty", "");
    EXPECT_EQ(QMSaveDateTime::ToUtc(QMSaveDateTime::Get("Empty", fallback, true).Value()), fallback);
}

TEST_F(QMSaveValuesTest, OlderDateFormsAreRewrittenOnFirstRead)
{
    // With UTC as the local zone, the local times read back carry the same digits as the stored
    // texts, so the two can be compared directly.
    ScopedTimeZone utc("UTC");
    engine::CultureInfo::SetCurrentCulture("en-GB");
    // A culture text under the key itself.
    PreferenceStore::SetString("A", "05/03/2024 07:04:09");
    // Under en-GB, 05/03/2024 is 5 March, not 3 May. The first read already replaces the text with
    // the colon form, so later reads no longer depend on the culture.
    EXPECT_EQ(QMSaveDateTime::Get("A", true).Value(), DateTime(2024, 3, 5, 7, 4, 9));
    EXPECT_EQ(PreferenceStore::GetString("A"), "2024:3:5:7:4:9");
    // The text under key + "Date".
    PreferenceStore::SetString("BDate", "2023:1:2:3:4:5");
    // The text moves from "BDate" to "B", and the old key is removed so that the migration cannot
    // run again over a newer value.
    EXPECT_EQ(QMSaveDateTime::Get("B", true).Value(), DateTime(2023, 1, 2, 3, 4, 5));
    EXPECT_FALSE(PreferenceStore::HasKey("BDate"));
    EXPECT_EQ(PreferenceStore::GetString("B"), "2023:1:2:3:4:5");
    // Separate integer parts; a missing one takes the default's.
    PreferenceStore::SetInt("CYear", 2022);
    PreferenceStore::SetInt("CMonth", 7);
    PreferenceStore::SetInt("CDay", 8);
    PreferenceStore::SetInt("CHour", 9);
    PreferenceStore::SetInt("CMinute", 10);
    // There is no "CSecond", so the seconds come from the default's 33, while the five stored
    // parts replace the default's 2000-01-01 00:00.
    EXPECT_EQ(QMSaveDateTime::Get("C", DateTime(2000, 1, 1, 0, 0, 33, DateTimeKind::Utc), true).Value(),
              DateTime(2022, 7, 8, 9, 10, 33));
    for (const char* part : {"CYear", "CMonth", "CDay", "CHour", "CMinute"})
        EXPECT_FALSE(PreferenceStore::HasKey(part)) << part;
    // A write time here would make an old date look freshly written, and it could then beat a
    // later value when records are merged by time.
    EXPECT_TRUE(QMSaveMetadata::Entries().empty()) << "migration is not a write";
}

// Converting the extremes between zones would leave the valid range: midnight of year 1 in Paris
// lies before the first date in UTC, and the last moment of 9999 in New York lies after the last
// one. Both are therefore expected to pass through unshifted.
TEST_F(QMSaveValuesTest, TheSmallestAndLargestDatesStayThemselvesInEveryZone)
{
    for (const char* zone : {"Europe/Paris", "America/New_York", "UTC"})
    {
        ScopedTimeZone scoped(zone);
        // Nothing was committed for the previous zone, so Restart removes its entries and the
        // first two reads see the defaults again. "Never" is bound without a default, which
        // amounts to MinValue.
        Restart();
        QMSaveDateTime& never = QMSaveDateTime::Get("Never", true);
        QMSaveDateTime& pending = QMSaveDateTime::Get("Pending", DateTime::MaxValue(), true);
        EXPECT_EQ(never.Value(), DateTime::MinValue()) << zone;
        EXPECT_EQ(pending.Value(), DateTime::MaxValue()) << zone;
        pending.SetValue(DateTime::MaxValue());
        never.SetValue(DateTime::MinValue());
        EXPECT_EQ(PreferenceStore::GetString("Pending"), "9999:12:31:23:59:59") << zone;
        EXPECT_EQ(PreferenceStore::GetString("Never"), "1:1:1:0:0:0") << zone;
        // Dropping the caches makes the last two checks read the texts. These hold whole seconds,
        // yet "9999:12:31:23:59:59" has to come back as exactly MaxValue.
        pending.Invalidate();
        never.Invalidate();
        EXPECT_EQ(pending.Value(), DateTime::MaxValue()) << zone;
        EXPECT_EQ(never.Value(), DateTime::MinValue()) << zone;
    }
}

TEST_F(QMSaveValuesTest, AnEnumTextThatNamesNoMemberReadsTheDefaultAndStaysStored)
{
    PreferenceStore::SetString("Quality", "Ultra");
    QMSaveEnum<GraphicalQuality>& quality =
        QMSaveEnum<GraphicalQuality>::Get("Quality", GraphicalQuality::Medium, true);
    EXPECT_EQ(quality.Value(), GraphicalQuality::Medium);
    // The second read goes to the store again and must give the same default, which shows that the
    // first read did not replace "Ultra". Only the SetValue at the end of the test overwrites it.
    quality.Invalidate();
    EXPECT_EQ(quality.Value(), GraphicalQuality::Medium);
    EXPECT_EQ(PreferenceStore::GetString("Quality"), "Ultra");

    PreferenceStore::SetString("Step", "NoSuchStep");
    EXPECT_EQ(QMSaveEnum<TutorialStep>::Get("Step", true).Value(), TutorialStep::FirstStart)
        << "the lowest member";
    PreferenceStore::SetString("Number", "2");
    EXPECT_EQ(QMSaveEnum<GraphicalQuality>::Get("Number", true).Value(), GraphicalQuality::Medium);

    quality.SetValue(GraphicalQuality::Flapship);
    EXPECT_EQ(PreferenceStore::GetString("Quality"), "Flapship");
}

// A list is stored as one text with its separator between the elements. Value() hands out the
// cached list itself, so editing it changes memory alone, and the store follows when SetValue is
// called.
TEST_F(QMSaveValuesTest, ListsJoinTheirElementsAndStoreOnlyWhenAssigned)
{
    QMSaveList<bool>& flags = QMSaveList<bool>::Get("Flags", ',', true);
    EXPECT_TRUE(flags.Value().empty());
    flags.SetValue({false, true, false});
    EXPECT_EQ(PreferenceStore::GetString("Flags"), "False,True,False");
    flags.Value().push_back(true);
    EXPECT_EQ(PreferenceStore::GetString("Flags"), "False,True,False") << "a change waits for the assignment";
    // The argument is the object's own cached list, so SetValue has to work when it is given what
    // it already holds. The fourth element pushed above is stored now.
    flags.SetValue(flags.Value());
    EXPECT_EQ(PreferenceStore::GetString("Flags"), "False,True,False,True");
    flags.SetValue({});
    // An empty list is stored as an empty text, not by removing the key: the fallback "x" would
    // come back if the entry were gone. Read again, that text gives no elements rather than one
    // empty element.
    EXPECT_TRUE(PreferenceStore::HasKey("Flags"));
    EXPECT_EQ(PreferenceStore::GetString("Flags", "x"), "");
    flags.Invalidate();
    EXPECT_TRUE(flags.Value().empty());

    // Four slots give four elements. The empty slot and "Nope" each become the lowest member, so
    // the elements after them keep their positions.
    PreferenceStore::SetString("Steps", "FirstTap;;Nope;GoalsViewed");
    const std::vector<TutorialStep> expected = {TutorialStep::FirstTap, TutorialStep::FirstStart,
                                                TutorialStep::FirstStart, TutorialStep::GoalsViewed};
    EXPECT_EQ(QMSaveList<TutorialStep>::Get("Steps", ';', true).Value(), expected);
    // "true" is no float, so it becomes 0 and is counted as the one unreadable element, while 1.5
    // is kept.
    PreferenceStore::SetString("Numbers", "1.5,true");
    QMSaveList<float>& numbers = QMSaveList<float>::Get("Numbers", ',', true);
    EXPECT_EQ(numbers.Value(), (std::vector<float>{1.5f, 0.0f}));
    EXPECT_TRUE(engine::Debug::HistoryContains("list 'Numbers' has 1 unreadable elements"));
}

TEST_F(QMSaveValuesTest, WriteTimesAreKeptInOneEntryRewrittenOnlyWhenTheyChanged)
{
    QMSaveInt& coins = QMSaveInt::Get("Coins", 2000, true);
    QMSaveInt& local = QMSaveInt::Get("LocalOnly", 0, false);
    local.SetValue(3);
    EXPECT_FALSE(QMSaveMetadata::Dirty()) << "a local-only value has no write time";
    coins.SetValue(2100);
    EXPECT_TRUE(QMSaveMetadata::Dirty());
    QMSaveUtility::SaveAll();
    EXPECT_FALSE(QMSaveMetadata::Dirty());

    const std::string blob = PreferenceStore::GetString("QMSave.Meta");
    const auto meta = nlohmann::json::parse(blob);
    // The arrays run in parallel: index 0 of keys, kinds and ticks together describes "Coins".
    // LocalOnly was written too but must not appear.
    ASSERT_EQ(meta["keys"], nlohmann::json::array({"Coins"}));
    EXPECT_EQ(meta["kinds"][0].get<int>(), 0);
    // Ticks for 2024 are around 6.4e17, far above 2^53 (about 9.0e15), so a detour through a
    // double would round them.
    EXPECT_EQ(meta["ticks"][0].get<std::int64_t>(), StartTime().Ticks()) << "64-bit ticks, exact";
    EXPECT_TRUE(meta["tombKeys"].empty());

    // The entry is changed behind the metadata's back. If SaveAll rewrote a record that is not
    // dirty, this text would be replaced.
    PreferenceStore::SetString("QMSave.Meta", "left alone");
    QMSaveUtility::SaveAll();
    EXPECT_EQ(PreferenceStore::GetString("QMSave.Meta"), "left alone") << "a clean record writes nothing";

    Restart();
    // The saved record goes back before the metadata is first used in this run, so Delete meets a
    // write time from an earlier run and has to turn it into a deletion mark.
    PreferenceStore::SetString("QMSave.Meta", blob);
    QMSaveInt::Get("Coins", 2000, true).Delete();
    EXPECT_FALSE(PreferenceStore::HasKey("Coins"));
    EXPECT_EQ(QMSaveMetadata::FindEntry("Coins"), nullptr);
    ASSERT_NE(QMSaveMetadata::FindTombstone("Coins"), nullptr);
    EXPECT_EQ(*QMSaveMetadata::FindTombstone("Coins"), StartTime().Ticks());
    EXPECT_EQ(QMSaveInt::Get("Coins", 2000, true).Value(), 2000);
}

TEST_F(QMSaveValuesTest, AnUnreadableMetaEntryIsLoggedAndTheRestOfTheRecordStays)
{
    // The JSON breaks off in the middle of an array, so no write times can be taken from it. The
    // value under "Coins" has its own entry and is read as usual.
    PreferenceStore::SetString("QMSave.Meta", "{\"keys\":[\"Coins\",");
    PreferenceStore::SetInt("Coins", 4350);
    EXPECT_TRUE(QMSaveMetadata::Entries().empty());
    EXPECT_EQ(engine::Debug::CountContaining("\"QMSave.Meta\" is not readable"), 1u);
    EXPECT_EQ(QMSaveInt::Get("Coins", 2000, true).Value(), 4350);

    Restart();
    PreferenceStore::SetString("QMSave.Meta",
                               R"({"keys":["A",7,"C","D"],"kinds":[0,0,9,2],"ticks":[5,6,7,1.5e17],
                                               "tombKeys":["E","F"],"tombTicks":[3155378975999999999,"x"]})");
    // Three values fail: the key 7 is not a text, "C" has the unknown kind 9, and the time of "D"
    // is a floating-point number. With the mark "F", whose time is a text, that makes 4 malformed
    // items, leaving "A" and "E".
    const auto& entries = QMSaveMetadata::Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.at("A").ticks, 5);
    ASSERT_EQ(QMSaveMetadata::Tombstones().size(), 1u);
    EXPECT_EQ(QMSaveMetadata::Tombstones().at("E"), 3155378975999999999);
    EXPECT_EQ(engine::Debug::CountContaining("has 4 malformed items"), 1u);
}

// A seed needs both a stored entry and a synced key. "Absent" has nothing stored and "OldLocal" is
// local-only, so "Old" alone gets SeedTicks.
TEST_F(QMSaveValuesTest, SeedingMarksValuesThatPredateWriteTimes)
{
    PreferenceStore::SetInt("Old", 1);
    QMSaveInt& old = QMSaveInt::Get("Old", 0, true);
    QMSaveInt& absent = QMSaveInt::Get("Absent", 0, true);
    QMSaveInt& local = QMSaveInt::Get("OldLocal", 0, false);
    PreferenceStore::SetInt("OldLocal", 1);
    for (QMSaveBase* value : {static_cast<QMSaveBase*>(&old), static_cast<QMSaveBase*>(&absent),
                              static_cast<QMSaveBase*>(&local)})
        value->CatalogueIfPreExisting();
    ASSERT_EQ(QMSaveMetadata::Entries().size(), 1u);
    EXPECT_EQ(QMSaveMetadata::FindEntry("Old")->ticks, QMSaveMetadata::SeedTicks);
    old.SetValue(2);
    // Seeding again after a real write must leave its time alone; otherwise the new value would
    // count once more as one of unknown age.
    old.CatalogueIfPreExisting();
    EXPECT_EQ(QMSaveMetadata::FindEntry("Old")->ticks, StartTime().Ticks())
        << "a seed never replaces a write time";
}

// The wipe goes by the keys bound in this run, local-only ones included, and not by what the store
// or the metadata lists. The unbound paint key therefore keeps its value but loses its write time,
// since both maps are emptied whole.
TEST_F(QMSaveValuesTest, ClearingTheLocalRecordDeletesOnlyTheKeysBoundInThisRunAndEmptiesBothMaps)
{
    QMSaveInt::Get("Coins", 2000, true).SetValue(9000);
    QMSaveInt::Get("Volume", 1, false).SetValue(0);
    // Written in an earlier run and not bound in this one.
    PreferenceStore::SetInt("#FF0000PaintSave", 1);
    QMSaveMetadata::SetEntry("#FF0000PaintSave", QMSaveStorage::Int, 42);
    PreferenceStore::SetString("QMFirebaseUniqueRefId", "abc");
    PreferenceStore::SetInt("screenshotIndex", 3);

    QMSaveMetadata::SetTombstone("Gems", 7);

    QMSaveUtility::ClearAllLocal();
    EXPECT_FALSE(PreferenceStore::HasKey("Coins"));
    EXPECT_FALSE(PreferenceStore::HasKey("Volume"));
    EXPECT_EQ(PreferenceStore::GetInt("#FF0000PaintSave"), 1)
        << "a key not bound in this run keeps its entry";
    EXPECT_EQ(PreferenceStore::GetString("QMFirebaseUniqueRefId"), "abc");
    EXPECT_EQ(PreferenceStore::GetInt("screenshotIndex"), 3);
    // The default is back, so the cached 9000 went along with the stored entry.
    EXPECT_EQ(QMSaveInt::Get("Coins", 2000, true).Value(), 2000);
    EXPECT_TRUE(QMSaveMetadata::Entries().empty());
    EXPECT_TRUE(QMSaveMetadata::Tombstones().empty()) << "the wipe records no deletion marks";

    // The wipe is on disk; the emptied maps replace "QMSave.Meta" at the next flush.
    Restart();
    // There is no SaveAll between the wipe and the Restart, so ClearAllLocal must have committed
    // by itself. The paint value set earlier in this run reached the disk with that commit.
    EXPECT_FALSE(PreferenceStore::HasKey("Coins"));
    EXPECT_EQ(PreferenceStore::GetInt("#FF0000PaintSave"), 1);
}
} // namespace
