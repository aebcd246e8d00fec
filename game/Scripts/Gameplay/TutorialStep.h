/*
 * Lists the tutorial's 32 steps as the numbers 0 to 31 in the order the player meets them, and
 * pairs each with its member name for the reflection code. The two lists belong together: the enum
 * gives the order that readers compare, and the table gives the text that a record is written as
 * and read back from. A step present in the enum but absent from the table has no name to be
 * stored under.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// How far the player is through the tutorial. Readers compare steps by number, and the record stores
// the member name, so neither the numbers nor the names ever change.
enum class TutorialStep
{
    FirstStart = 0,
    FirstTap = 1,
    GotIntoGreen = 2,
    TutorialRaceStarted = 3,
    TutorialRaceDone = 4,
    OwnCarTextProgressed = 5,
    CarsMenuOpened = 6,
    FreeTextProgressed = 7,
    FirstCarBought = 8,
    RacesSelected = 9,
    RegulationSelected = 10,
    RaceButtonClicked = 11,
    FirstRaceWon = 12,
    // The same screen is asked for several times, so each visit has its own value. Race selection
    // is 9, 13, 20 and 26, which lets a comparison by number tell which visit the player has
    // reached.
    RacesSelectedTwo = 13,
    CrewSelected = 14,
    CrewRaceButtonClicked = 15,
    SecondRaceLost = 16,
    UpgradesClicked = 17,
    FirstUpgradeDone = 18,
    UpgradesTextDismissed = 19,
    RacesSelectedThree = 20,
    CrewSelectedTwo = 21,
    CrewRaceButtonClickedTwo = 22,
    NitroUsed = 23,
    ThirdRaceWon = 24,
    CongratulationsTextProgressed = 25,
    RacesSelectedFour = 26,
    LadderSelected = 27,
    LadderRaceButtonClicked = 28,
    GoalsTextDismissed = 29,
    GoalsViewed = 30,
    // The highest number, so a test for less than this holds at every unfinished step, from 0 to
    // 30.
    TutorialComplete = 31
};

template <> struct engine::EnumNames<TutorialStep>
{
    // The size is written out: with more than 32 pairs it does not compile, but with fewer the
    // rest are silently filled with FirstStart and an empty name.
    static constexpr std::array<std::pair<TutorialStep, std::string_view>, 32> entries{{
        {TutorialStep::FirstStart, "FirstStart"},
        {TutorialStep::FirstTap, "FirstTap"},
        {TutorialStep::GotIntoGreen, "GotIntoGreen"},
        {TutorialStep::TutorialRaceStarted, "TutorialRaceStarted"},
        {TutorialStep::TutorialRaceDone, "TutorialRaceDone"},
        {TutorialStep::OwnCarTextProgressed, "OwnCarTextProgressed"},
        {TutorialStep::CarsMenuOpened, "CarsMenuOpened"},
        {TutorialStep::FreeTextProgressed, "FreeTextProgressed"},
        {TutorialStep::FirstCarBought, "FirstCarBought"},
        {TutorialStep::RacesSelected, "RacesSelected"},
        {TutorialStep::RegulationSelected, "RegulationSelected"},
        {TutorialStep::RaceButtonClicked, "RaceButtonClicked"},
        {TutorialStep::FirstRaceWon, "FirstRaceWon"},
        {TutorialStep::RacesSelectedTwo, "RacesSelectedTwo"},
        {TutorialStep::CrewSelected, "CrewSelected"},
        {TutorialStep::CrewRaceButtonClicked, "CrewRaceButtonClicked"},
        {TutorialStep::SecondRaceLost, "SecondRaceLost"},
        {TutorialStep::UpgradesClicked, "UpgradesClicked"},
        {TutorialStep::FirstUpgradeDone, "FirstUpgradeDone"},
        {TutorialStep::UpgradesTextDismissed, "UpgradesTextDismissed"},
        {TutorialStep::RacesSelectedThree, "RacesSelectedThree"},
        {TutorialStep::CrewSelectedTwo, "CrewSelectedTwo"},
        {TutorialStep::CrewRaceButtonClickedTwo, "CrewRaceButtonClickedTwo"},
        {TutorialStep::NitroUsed, "NitroUsed"},
        {TutorialStep::ThirdRaceWon, "ThirdRaceWon"},
        {TutorialStep::CongratulationsTextProgressed, "CongratulationsTextProgressed"},
        {TutorialStep::RacesSelectedFour, "RacesSelectedFour"},
        {TutorialStep::LadderSelected, "LadderSelected"},
        {TutorialStep::LadderRaceButtonClicked, "LadderRaceButtonClicked"},
        {TutorialStep::GoalsTextDismissed, "GoalsTextDismissed"},
        {TutorialStep::GoalsViewed, "GoalsViewed"},
        {TutorialStep::TutorialComplete, "TutorialComplete"},
    }};
};
