#pragma once
#include <vector>

#include "engine/core/Event.h"

// The player's experience ("rep"): the XP gathered inside the current level, the level, and the fixed
// table of what each level needs and pays.
class XpData
{
public:
    struct LevelData
    {
        LevelData() = default;
        LevelData(int _exp, int _cash, int _gold) : expRequired(_exp), cashReward(_cash), goldReward(_gold) {}

        int expRequired = 0;
        int cashReward = 0;
        int goldReward = 0;
    };

    XpData() = delete;

    // XP inside the current level ("CurrentXP").
    static int XP();
    static void SetXP(int _value);
    // "XPLevel", from 1.
    static int Level();
    static void SetLevel(int _value);

    // Row n: what going from level n to n + 1 needs and pays. Row 0 is empty; 30 rows in all, so the
    // highest level is 30.
    static const std::vector<LevelData>& levelList();

    static bool IsAtMaxLevel();
    // The XP the current level needs. A level beyond the table (a damaged or foreign record) reads the
    // nearest row.
    static int GetXPForLevel();
    // The same value: the requirement of the current level.
    static int GetXPForLevel(int _level);
    // 1 at the highest level.
    static float GetProgressForLevel();

    // Adds XP and gains every level it completes; true when at least one was gained.
    // A negative XP goes back to 0 and a level outside 1 to the maximum is brought inside it, with a
    // warning each. Run at start-up, before anything reads the record.
    static void ValidateRecord();
    static bool AddXP(int _amount, int& _levelUps);
    static bool AddXP(int _amount);

    // Row _level; an empty row for a level outside the table.
    static LevelData GetReward(int _level);
    // Pays row _level: a full nitro tank for the current car, fuel up to 10, the cash and the gold.
    static void ClaimLevelUpReward(int _level);

    static engine::Event<> xpUpdated;
};
