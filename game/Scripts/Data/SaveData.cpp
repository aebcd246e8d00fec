/*
 * Gives the game typed static access to the player's saved values. The accessors go through R(),
 * which builds one Record on first use and, after an engine reset, builds it again. Setting coins,
 * gems or energy also raises currencyUpdated; a coin gain is reported to analytics as well, and an
 * energy change is passed to EnergySystem. ValidateRecord brings the car selection, progress tier
 * and currencies back into range, and OverwriteCloud sets each readable stored value to itself
 * before saving everything.
 */
#include "game/Scripts/Data/SaveData.h"

#include <memory>

#include "engine/core/CultureInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reflect/EnumNames.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/PluginInterface/Saving/QMSaveBool.h"
#include "game/PluginInterface/Saving/QMSaveDateTime.h"
#include "game/PluginInterface/Saving/QMSaveFloat.h"
#include "game/PluginInterface/Saving/QMSaveInt.h"
#include "game/PluginInterface/Saving/QMSaveList.h"
#include "game/PluginInterface/Saving/QMSaveString.h"
#include "game/PluginInterface/Saving/QMSaveUtility.h"
#include "game/Scripts/Cars/CarCategory.h"
#include "game/Scripts/Cars/CarTiers.h"
#include "game/Scripts/Cars/CarType.h"
#include "game/Scripts/Data/LazyRecord.h"
#include "game/Scripts/Gameplay/EnergySystem.h"
#include "game/Scripts/Gameplay/TutorialStep.h"

using engine::DateTime;

namespace
{
// Every key of the record, bound in this order on first use.
struct Record
{
    // Used as a default so that, on a fresh record, the mission, full nitro and test drive dates
    // lie before today.
    static engine::DateTime Yesterday() { return DateTime::Today().AddDays(-1); }

    // The defaults for coins, gems and energy (2000, 5 and 10) appear again in ValidateRecord as
    // the replacements for negative amounts, so change them in both places.
    QMSaveInt& coins = QMSaveInt::Get("Coins", 2000, true);
    QMSaveInt& gems = QMSaveInt::Get("Gems", 5, true);
    QMSaveInt& energy = QMSaveInt::Get("Energy", 10, true);
    // Until a time is stored this reads as the largest date, which no current time reaches.
    QMSaveDateTime& energyNextRegenTime =
        QMSaveDateTime::Get("EnergyNextRegenTime", DateTime::MaxValue(), true);
    QMSaveDateTime& lastRewardedEnergyView = QMSaveDateTime::Get("LastRewardedEnergyView", true);
    QMSaveInt& rewardedEnergyViews = QMSaveInt::Get("RewardedEnergyViews", 0, true);
    QMSaveDateTime& unlimitedNitroEndDate = QMSaveDateTime::Get("UnlimitedNitroEndDate", true);
    QMSaveBool& superNitroActive = QMSaveBool::Get("SuperNitroActive", false, true);
    QMSaveInt& currentCarTier = QMSaveInt::Get("CurrentCarTier", 0, true);
    QMSaveInt& currentCarType = QMSaveInt::Get("CurrentCarType", 0, true);
    QMSaveString& currentCarManufacturer = QMSaveString::Get("CurrentCarManufacturer", "Apex", true);
    QMSaveString& currentSelectedCarName = QMSaveString::Get("CurrentSelectedCarName", "500", true);
    QMSaveInt& currentSelectedCarCategory = QMSaveInt::Get("CurrentSelectedCarCategory", 0, true);
    // The step is saved by its enum name, not its number. Steps can be renumbered without touching
    // old saves, but a renamed one no longer parses and is reset by CurrentTutorialStep.
    QMSaveString& currentTutorialStep = QMSaveString::Get("CurrentTutorialStep", "FirstStart", true);
    QMSaveBool& freeFuelClaimed = QMSaveBool::Get("FreeFuelClaimed", false, true);
    QMSaveBool& freeFuelBoostClaimed = QMSaveBool::Get("FreeFuelBoostClaimed", false, true);
    QMSaveString& currentMissions = QMSaveString::Get("CurrentMissions", "", true);
    QMSaveString& progressMissions = QMSaveString::Get("ProgressMissions", "", true);
    // Unlike the other dates this one is kept as plain text, so MissionDate and OverwriteCloud
    // have to parse it themselves.
    QMSaveString& missionDate = QMSaveString::Get("MissionDate", Yesterday().ToString(), true);
    QMSaveFloat& sfxVolume = QMSaveFloat::Get("SFXVolume", 1.0f, true);
    QMSaveFloat& musicVolume = QMSaveFloat::Get("MusicVolume", 1.0f, true);
    QMSaveString& upgradeTimers = QMSaveString::Get("UpgradeTimers", "", true);
    QMSaveInt& gameOpens = QMSaveInt::Get("GameOpens", 0, true);
    QMSaveInt& rewardedAdsWatched = QMSaveInt::Get("RewardedAdsWatched", 0, true);
    QMSaveDateTime& gameOpenTime = QMSaveDateTime::Get("GameOpenTime", true);
    QMSaveDateTime& dateOfLastFullNitro = QMSaveDateTime::Get("DateOfLastFullNitro", Yesterday(), true);
    QMSaveDateTime& dateOfLastTestDrive = QMSaveDateTime::Get("DateOfLastTestDrive", Yesterday(), true);
    QMSaveInt& gameProgressTier = QMSaveInt::Get("GameProgressTier", 0, true);
    QMSaveList<bool>& notificationTrackers = QMSaveList<bool>::Get("NotificationTrackers", ',', true);
};

// Call this each time instead of keeping the reference: the reset destroys the Record, and a kept
// reference would then dangle.
Record& R()
{
    return LazyRecord<Record>::Get();
}

// Registers the reset during static initialisation. Listeners of currencyUpdated are dropped
// together with the record, so none from before the reset is called afterwards.
[[maybe_unused]] const bool registeredReset =
    LazyRecord<Record>::DropOnReset([] { SaveData::currencyUpdated.Clear(); });

// Tells a value that is really in the store from one that merely reads as its default.
bool Stored(const QMSaveBase& _value)
{
    return engine::PreferenceStore::HasKey(_value.Key());
}

// A stored date text that reads as a date: the canonical form or the current culture's text.
bool DateTextParses(const QMSaveBase& _value)
{
    // Reads the raw text from the store, because the entry's own Value() has already been turned
    // into a date and no longer shows whether the text was readable. An absent key gives an empty
    // text and so fails the test.
    const std::string text = engine::PreferenceStore::GetString(_value.Key(), "");
    DateTime parsed;
    return !text.empty() &&
           (QMSaveDateTime::IsCanonical(text) ||
            engine::TextFormat::TryParseDate(text, engine::CultureInfo::CurrentCulture(), parsed));
}
} // namespace

engine::Event<> SaveData::currencyUpdated;

int SaveData::Coins()
{
    return R().coins.Value();
}
// The old amount must be read before the new one is stored, or the gain would always be 0.
// Spending or setting the same amount sends no event but still raises currencyUpdated.
void SaveData::SetCoins(int _value)
{
    // Worked out in 64 bits, because the difference of two ints can exceed an int: going from
    // -2000000000 to 2000000000 is a gain of 4000000000.
    const std::int64_t gain = static_cast<std::int64_t>(_value) - R().coins.Value();
    if (gain > 0)
    {
        // Integer division rounds the gain down to a full thousand, so that ranges are reported
        // rather than exact sums. A gain of 2350 gives 2350 / 1000 * 1000 = 2000 and is logged as
        // "2000_2999"; a gain of 500 is logged as "0_999".
        const std::int64_t band = gain / 1000 * 1000;
        QMFirebaseManager::Analytics().LogEvent("CoinsEarned", "value",
                                                std::to_string(band) + "_" + std::to_string(band + 999));
    }
    R().coins.SetValue(_value);
    // Raised after the value is stored, so a listener that calls Coins() gets the new amount.
    currencyUpdated.Invoke();
}

int SaveData::Gems()
{
    return R().gems.Value();
}
void SaveData::SetGems(int _value)
{
    R().gems.SetValue(_value);
    currencyUpdated.Invoke();
}

int SaveData::Energy()
{
    return R().energy.Value();
}
// EnergySystem is told of the direction of the change before the new amount is stored, so Energy()
// still returns the old amount inside SpentEnergy and AddedEnergy. Setting the same amount calls
// neither, and without an EnergySystem the value is simply stored.
void SaveData::SetEnergy(int _value)
{
    if (EnergySystem::Instance)
    {
        const int stored = R().energy.Value();
        if (_value < stored)
            EnergySystem::Instance->SpentEnergy();
        else if (_value > stored)
            EnergySystem::Instance->AddedEnergy();
    }
    R().energy.SetValue(_value);
    currencyUpdated.Invoke();
}

DateTime SaveData::EnergyNextRegenTime()
{
    return R().energyNextRegenTime.Value();
}
void SaveData::SetEnergyNextRegenTime(DateTime _value)
{
    R().energyNextRegenTime.SetValue(_value);
}
DateTime SaveData::LastRewardedEnergyView()
{
    return R().lastRewardedEnergyView.Value();
}
void SaveData::SetLastRewardedEnergyView(DateTime _value)
{
    R().lastRewardedEnergyView.SetValue(_value);
}
int SaveData::RewardedEnergyViews()
{
    return R().rewardedEnergyViews.Value();
}
void SaveData::SetRewardedEnergyViews(int _value)
{
    R().rewardedEnergyViews.SetValue(_value);
}
DateTime SaveData::UnlimitedNitroEndDate()
{
    return R().unlimitedNitroEndDate.Value();
}
void SaveData::SetUnlimitedNitroEndDate(DateTime _value)
{
    R().unlimitedNitroEndDate.SetValue(_value);
}
bool SaveData::SuperNitroActive()
{
    return R().superNitroActive.Value();
}
void SaveData::SetSuperNitroActive(bool _value)
{
    R().superNitroActive.SetValue(_value);
}
// Tier, type and class are kept as plain ints; callers cast them to the enums, so ValidateRecord
// is where their range is checked.
int SaveData::CurrentCarTier()
{
    return R().currentCarTier.Value();
}
void SaveData::SetCurrentCarTier(int _value)
{
    R().currentCarTier.SetValue(_value);
}
int SaveData::CurrentCarType()
{
    return R().currentCarType.Value();
}
void SaveData::SetCurrentCarType(int _value)
{
    R().currentCarType.SetValue(_value);
}
// Returns a reference rather than a copy, so a caller that needs the text beyond a later set or a
// reset has to copy it.
const std::string& SaveData::CurrentCarManufacturer()
{
    return R().currentCarManufacturer.Value();
}
void SaveData::SetCurrentCarManufacturer(const std::string& _value)
{
    R().currentCarManufacturer.SetValue(_value);
}
const std::string& SaveData::CurrentSelectedCarName()
{
    return R().currentSelectedCarName.Value();
}
void SaveData::SetCurrentSelectedCarName(const std::string& _value)
{
    R().currentSelectedCarName.SetValue(_value);
}
int SaveData::CurrentSelectedCarCategory()
{
    return R().currentSelectedCarCategory.Value();
}
void SaveData::SetCurrentSelectedCarCategory(int _value)
{
    R().currentSelectedCarCategory.SetValue(_value);
}

// This getter can write: a text that names no step is replaced by "FirstStart" in the record, so
// the warning appears once and later reads succeed.
TutorialStep SaveData::CurrentTutorialStep()
{
    const std::string text = R().currentTutorialStep.Value();
    TutorialStep step = TutorialStep::FirstStart;
    if (engine::TryParseEnum(text, step))
        return step;
    engine::Debug::LogWarning("SaveData:: tutorial step \"" + text +
                              "\" is not a step; it is reset to FirstStart");
    R().currentTutorialStep.SetValue("FirstStart");
    return TutorialStep::FirstStart;
}

void SaveData::SetCurrentTutorialStep(TutorialStep _value)
{
    R().currentTutorialStep.SetValue(std::string(engine::EnumToString(_value)));
}

bool SaveData::FreeFuelClaimed()
{
    return R().freeFuelClaimed.Value();
}
void SaveData::SetFreeFuelClaimed(bool _value)
{
    R().freeFuelClaimed.SetValue(_value);
}
bool SaveData::FreeFuelBoostClaimed()
{
    return R().freeFuelBoostClaimed.Value();
}
void SaveData::SetFreeFuelBoostClaimed(bool _value)
{
    R().freeFuelBoostClaimed.SetValue(_value);
}
const std::string& SaveData::CurrentMissions()
{
    return R().currentMissions.Value();
}
void SaveData::SetCurrentMissions(const std::string& _value)
{
    R().currentMissions.SetValue(_value);
}
const std::string& SaveData::ProgressMissions()
{
    return R().progressMissions.Value();
}
void SaveData::SetProgressMissions(const std::string& _value)
{
    R().progressMissions.SetValue(_value);
}

// Text that the current culture cannot read as a date gives the smallest date, which is earlier
// than any real day. The record itself is left alone, so the warning is repeated on each call
// until SetMissionDate stores a readable text.
DateTime SaveData::MissionDate()
{
    const std::string& text = R().missionDate.Value();
    DateTime parsed;
    if (engine::TextFormat::TryParseDate(text, engine::CultureInfo::CurrentCulture(), parsed))
        return parsed;
    engine::Debug::LogWarning("SaveData:: mission date \"" + text +
                              "\" is not a date; read as the smallest date");
    return DateTime::MinValue();
}

void SaveData::SetMissionDate(DateTime _value)
{
    R().missionDate.SetValue(_value.ToString());
}

float SaveData::SFXVolume()
{
    return R().sfxVolume.Value();
}
void SaveData::SetSFXVolume(float _value)
{
    R().sfxVolume.SetValue(_value);
}
float SaveData::MusicVolume()
{
    return R().musicVolume.Value();
}
void SaveData::SetMusicVolume(float _value)
{
    R().musicVolume.SetValue(_value);
}
const std::string& SaveData::UpgradeTimers()
{
    return R().upgradeTimers.Value();
}
void SaveData::SetUpgradeTimers(const std::string& _value)
{
    R().upgradeTimers.SetValue(_value);
}
int SaveData::GameOpens()
{
    return R().gameOpens.Value();
}
void SaveData::SetGameOpens(int _value)
{
    R().gameOpens.SetValue(_value);
}
int SaveData::RewardedAdsWatched()
{
    return R().rewardedAdsWatched.Value();
}
void SaveData::SetRewardedAdsWatched(int _value)
{
    R().rewardedAdsWatched.SetValue(_value);
}
DateTime SaveData::GameOpenTime()
{
    return R().gameOpenTime.Value();
}
void SaveData::SetGameOpenTime(DateTime _value)
{
    R().gameOpenTime.SetValue(_value);
}
DateTime SaveData::DateOfLastFullNitro()
{
    return R().dateOfLastFullNitro.Value();
}
void SaveData::SetDateOfLastFullNitro(DateTime _value)
{
    R().dateOfLastFullNitro.SetValue(_value);
}
DateTime SaveData::DateOfLastTestDrive()
{
    return R().dateOfLastTestDrive.Value();
}
void SaveData::SetDateOfLastTestDrive(DateTime _value)
{
    R().dateOfLastTestDrive.SetValue(_value);
}
int SaveData::GameProgressTier()
{
    return R().gameProgressTier.Value();
}
void SaveData::SetGameProgressTier(int _value)
{
    R().gameProgressTier.SetValue(_value);
}
// Hands out the list itself, not a copy, so the caller's edits change the held list directly. Such
// an edit does not pass through SetValue; SetNotificationTrackers does.
std::vector<bool>& SaveData::NotificationTrackers()
{
    return R().notificationTrackers.Value();
}
void SaveData::SetNotificationTrackers(std::vector<bool> _value)
{
    // The list was taken by value, so it can be moved on without a second copy.
    R().notificationTrackers.SetValue(std::move(_value));
}

// Sets each stored value to itself, so that every one counts as written again, and then saves.
// Values that would not survive being read and written back are left out, because setting them
// would replace the stored text with a fallback. A new entry in Record has to be added to the
// matching group here.
void SaveData::OverwriteCloud()
{
    Record& r = R();
    // Only entries the store holds: an absent key keeps reading its default and is not made a write.
    for (QMSaveInt* value :
         {&r.coins, &r.gems, &r.energy, &r.rewardedEnergyViews, &r.gameOpens, &r.rewardedAdsWatched,
          &r.currentSelectedCarCategory, &r.currentCarTier, &r.gameProgressTier, &r.currentCarType})
        if (Stored(*value))
            value->SetValue(value->Value());
    for (QMSaveBool* value : {&r.superNitroActive, &r.freeFuelClaimed, &r.freeFuelBoostClaimed})
        if (Stored(*value))
            value->SetValue(value->Value());
    for (QMSaveFloat* value : {&r.sfxVolume, &r.musicVolume})
        if (Stored(*value))
            value->SetValue(value->Value());
    // The text is copied before it is set, so SetValue is not given a reference to the very string
    // it is replacing.
    for (QMSaveString* value : {&r.currentCarManufacturer, &r.currentSelectedCarName, &r.currentMissions,
                                &r.progressMissions, &r.upgradeTimers})
        if (Stored(*value))
            value->SetValue(std::string(value->Value()));
    TutorialStep step = TutorialStep::FirstStart;
    // Parsed here rather than through CurrentTutorialStep(), which would overwrite an unknown step
    // with "FirstStart". Here an unknown step stays as it is stored.
    if (Stored(r.currentTutorialStep) && engine::TryParseEnum(r.currentTutorialStep.Value(), step))
        r.currentTutorialStep.SetValue(std::string(r.currentTutorialStep.Value()));
    DateTime missionDate;
    // The original text is set again, not the parsed date, so its format does not change. The
    // parse only decides whether it is written at all.
    if (Stored(r.missionDate) &&
        engine::TextFormat::TryParseDate(r.missionDate.Value(), engine::CultureInfo::CurrentCulture(),
                                         missionDate))
        r.missionDate.SetValue(std::string(r.missionDate.Value()));
    // These entries are tested by their raw text instead of Stored, since a key can be present and
    // still hold something that is not a date.
    for (QMSaveDateTime* value : {&r.energyNextRegenTime, &r.lastRewardedEnergyView, &r.unlimitedNitroEndDate,
                                  &r.dateOfLastFullNitro, &r.dateOfLastTestDrive, &r.gameOpenTime})
        if (DateTextParses(*value))
            value->SetValue(value->Value());
    if (Stored(r.notificationTrackers))
        r.notificationTrackers.SetValue(r.notificationTrackers.Value());
    // Must stay last, so that the save covers all the values set above.
    QMSaveUtility::SaveAll();
}

namespace
{
// Puts a stored int back into [_min, _max] with a warning; _fallback is used when it is out of range.
void Repair(QMSaveInt& _value, const char* _name, int _min, int _max, int _fallback)
{
    const int stored = _value.Value();
    // Both ends are allowed, so an amount of exactly 0 or MaxCurrency is kept.
    if (stored >= _min && stored <= _max)
        return;
    engine::Debug::LogWarning(engine::TextFormat::Format(engine::CultureInfo::InvariantCulture(),
                                                         "SaveData:: {0} {1} is out of range, reset to {2}",
                                                         _name, stored, _fallback));
    _value.SetValue(_fallback);
}
} // namespace

// Works on the entries directly instead of through the public setters. A repaired coin amount is
// therefore not logged as earned, EnergySystem is not told of a change, and currencyUpdated is not
// raised.
void SaveData::ValidateRecord()
{
    Record& r = R();
    const int type = r.currentCarType.Value();
    const int tier = r.currentCarTier.Value();
    const int category = r.currentSelectedCarCategory.Value();
    // The number of named types serves as an exclusive upper limit, which relies on CarType values
    // running from 0 without gaps. Tier and class are compared with their last member instead,
    // which is itself valid.
    const int types = static_cast<int>(engine::EnumNames<CarType>::entries.size());
    if (type < 0 || type >= types || tier < 0 || tier > static_cast<int>(CarTiers::Tier5) || category < 0 ||
        category > static_cast<int>(CarCategory::Pro))
    {
        // One broken part leaves the others naming no car; the whole selection goes back to the first car.
        engine::Debug::LogWarning(
            engine::TextFormat::Format(engine::CultureInfo::InvariantCulture(),
                                       "SaveData:: car selection (type {0}, tier {1}, class {2}) is out of "
                                       "range, reset to the first car",
                                       type, tier, category));
        // The three zeros equal the defaults in Record, so a repaired selection is the same as on
        // a fresh record.
        r.currentCarType.SetValue(0);
        r.currentCarTier.SetValue(0);
        r.currentSelectedCarCategory.SetValue(0);
    }
    // A tier past the last keeps what was opened; only a negative one goes back to the start.
    const int progress = r.gameProgressTier.Value();
    // The replacement depends on which side was crossed: a stored -1 becomes 0, while a number
    // above Tier5 becomes Tier5.
    Repair(r.gameProgressTier, "progress tier", 0, static_cast<int>(CarTiers::Tier5),
           progress < 0 ? 0 : static_cast<int>(CarTiers::Tier5));
    // The last argument is worked out before the range is checked but is used only if the check
    // fails. With 300 coins it is MaxCurrency and is ignored; with -50 it is 2000 and is stored;
    // an amount over the limit is cut to MaxCurrency. Gems and energy follow the same pattern.
    Repair(r.coins, "cash", 0, MaxCurrency, r.coins.Value() < 0 ? 2000 : MaxCurrency);
    Repair(r.gems, "gold", 0, MaxCurrency, r.gems.Value() < 0 ? 5 : MaxCurrency);
    Repair(r.energy, "fuel", 0, MaxCurrency, r.energy.Value() < 0 ? 10 : MaxCurrency);
}
