/*
 * Keeps the player's XP and level in two saved integers and turns gained XP into levels by means
 * of a table built once. AddXP subtracts the requirement of each level it completes, so the stored
 * XP is what is left over inside the current level. It pays nothing itself: the cash, gold, fuel
 * and nitro come from a separate call to ClaimLevelUpReward.
 */
#include "game/Scripts/Data/XpData.h"

#include <algorithm>
#include <memory>

#include "engine/core/CultureInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/PluginInterface/Saving/QMSaveInt.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/LazyRecord.h"
#include "game/Scripts/Data/SaveData.h"

namespace
{
// Together with the empty row 0 this gives 30 rows, at indices 0 to 29. The code relies on the row
// count also being the highest level.
constexpr int TableRows = 29;

std::vector<XpData::LevelData> BuildTable()
{
    std::vector<XpData::LevelData> table(1);
    int cash = 2000;
    for (int n = 1; n <= TableRows; ++n)
    {
        // Each step starts from the already rounded amount: 2000, 2500, 3100, 3900. For the third,
        // (2500 * 5 + 200) / 400 is 31 in integer division, times 100 is 3100. Dividing by 400 and
        // multiplying by 100 must stay in this order for the rounding to work.
        if (n > 1)
            cash = (cash * 5 + 200) / 400 * 100; // x1.25 to the nearest 100, halves up
        // XP needed is 500, 3000, 6500 and 11000 for the first four rows, with the gap growing by
        // 1000 each time. Gold runs 10, 15, 20, 25.
        table.emplace_back(500 + 1500 * (n - 1) + 500 * n * (n - 1), cash, 5 * n + 5);
    }
    return table;
}

struct Record
{
    QMSaveInt& xp = QMSaveInt::Get("CurrentXP", 0, true);
    QMSaveInt& level = QMSaveInt::Get("XPLevel", 1, true);
};

Record& R()
{
    return LazyRecord<Record>::Get();
}

// Listeners are cleared together with the record, so handlers added before a reset are not called
// after it.
[[maybe_unused]] const bool registeredReset =
    LazyRecord<Record>::DropOnReset([] { XpData::xpUpdated.Clear(); });

void MaxLevelMessage()
{
    engine::Debug::Log("XPData:: Max Level Reached, cannot level up anymore!");
}
} // namespace

engine::Event<> XpData::xpUpdated;

int XpData::XP()
{
    return R().xp.Value();
}
void XpData::SetXP(int _value)
{
    R().xp.SetValue(_value);
}
int XpData::Level()
{
    return R().level.Value();
}
void XpData::SetLevel(int _value)
{
    R().level.SetValue(_value);
}

// The table is built on the first call and shared by reference afterwards.
const std::vector<XpData::LevelData>& XpData::levelList()
{
    static const std::vector<LevelData> table = BuildTable();
    return table;
}

bool XpData::IsAtMaxLevel()
{
    return Level() >= static_cast<int>(levelList().size());
}

// Level 30 has no row of its own and reads row 29 silently; level 35 reads row 29 and level -2
// reads row 0, both with a warning.
int XpData::GetXPForLevel()
{
    const int level = Level();
    const int rows = static_cast<int>(levelList().size());
    // The highest level reads the last row without complaint; anything further off is a damaged record.
    const int row = std::clamp(level, 0, rows - 1);
    if (level < 0 || level > rows)
        engine::Debug::LogWarning("XPData:: level " + std::to_string(level) +
                                  " is outside the level table; row " + std::to_string(row) + " is used");
    return levelList()[static_cast<std::size_t>(row)].expRequired;
}

int XpData::GetXPForLevel(int)
{
    return GetXPForLevel();
}

float XpData::GetProgressForLevel()
{
    if (IsAtMaxLevel())
        return 1.0f;
    const int needed = GetXPForLevel();
    // At level 2 with 750 XP this is 750 / 3000 = 0.25. The zero check covers the empty row 0,
    // which would otherwise divide by zero.
    return needed > 0 ? static_cast<float>(XP()) / static_cast<float>(needed) : 1.0f;
}

void XpData::ValidateRecord()
{
    const int xp = XP();
    // XP above the cap also goes to 0 instead of being cut to the cap, so a bad value cannot buy a
    // run of levels at the next AddXP.
    if (xp < 0 || xp > SaveData::MaxCurrency)
    {
        engine::Debug::LogWarning("XPData:: XP " + std::to_string(xp) + " is out of range, reset to 0");
        SetXP(0);
    }
    const int level = Level();
    const int maxLevel = static_cast<int>(levelList().size());
    if (level < 1 || level > maxLevel)
    {
        // A level past the top keeps the top; anything below the first is a new player's.
        const int repaired = level < 1 ? 1 : maxLevel;
        engine::Debug::LogWarning("XPData:: level " + std::to_string(level) + " is out of range, reset to " +
                                  std::to_string(repaired));
        SetLevel(repaired);
    }
}

// The XP is stored before the level is looked at, so it keeps growing at the highest level too.
// _levelUps is overwritten, not added to.
bool XpData::AddXP(int _amount, int& _levelUps)
{
    SetXP(XP() + _amount);
    _levelUps = 0;
    if (IsAtMaxLevel())
    {
        MaxLevelMessage();
        xpUpdated.Invoke();
        return false;
    }
    // One gain can complete several levels. At level 1 with 400 XP, adding 3200 gives 3600; 500 is
    // taken for level 2 and 3000 for level 3, leaving 100 XP and _levelUps at 2.
    while (XP() >= GetXPForLevel())
    {
        // Read before SetLevel, because the requirement follows the stored level and would then
        // come from the next row.
        const int needed = GetXPForLevel();
        engine::Debug::Log(engine::TextFormat::Format(engine::CultureInfo::InvariantCulture(),
                                                      "XPData:: Level UP! CurrentXP = {0}, XpForLevel = {1}",
                                                      XP(), needed));
        SetXP(XP() - needed);
        SetLevel(Level() + 1);
        ++_levelUps;
        QMFirebaseManager::Analytics().LogEvent("LevelUp", "value", static_cast<std::int64_t>(Level()));
        // Without this exit the loop would go on charging row 29 and push the level past 30.
        if (IsAtMaxLevel())
        {
            MaxLevelMessage();
            break;
        }
    }
    // Raised once after the whole gain, so listeners see the final XP and level.
    xpUpdated.Invoke();
    return _levelUps > 0;
}

bool XpData::AddXP(int _amount)
{
    int levelUps = 0;
    return AddXP(_amount, levelUps);
}

// Row n belongs to the step from n to n + 1, so reaching level 30 is paid by row 29, and asking
// for 30 gives the empty row.
XpData::LevelData XpData::GetReward(int _level)
{
    if (_level < 0 || _level >= static_cast<int>(levelList().size()))
    {
        engine::Debug::LogWarning("XPData:: no reward row for level " + std::to_string(_level));
        return LevelData();
    }
    return levelList()[static_cast<std::size_t>(_level)];
}

// Row 2, for example, pays 2500 cash and 15 gold. No claim is recorded here, so the caller must
// call it once per level gained. A level outside the table still fills nitro and fuel but adds no
// money.
void XpData::ClaimLevelUpReward(int _level)
{
    const LevelData reward = GetReward(_level);
    // During the first tutorial steps there is no current car to fill.
    if (CarsManager::Instance)
        if (CarData* carData = CarsManager::Instance->CurrentCarData())
            carData->SetCurrentNitroAmount(10);
    // Only tops up: 7 becomes 10, while 14 stays 14.
    if (SaveData::Energy() < 10)
        SaveData::SetEnergy(10);
    SaveData::SetCoins(SaveData::Coins() + reward.cashReward);
    SaveData::SetGems(SaveData::Gems() + reward.goldReward);
}
