#pragma once
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"

enum class TutorialStep;

// The player's saved record. Every property reads and writes one persisted value, all bound together on
// the first use of any of them and all kept in the cloud copy. Writes reach the disk only when the game
// commits (QMSaveUtility::SaveAll).
class SaveData
{
public:
    SaveData() = delete;

    // Cash.
    static int Coins();
    // A gain first logs "CoinsEarned" with the gain's thousand band ("2000_2999").
    static void SetCoins(int _value);
    // Gold.
    static int Gems();
    static void SetGems(int _value);
    // Fuel units. A change tells the fuel component first, while the old amount is still stored.
    static int Energy();
    static void SetEnergy(int _value);
    static engine::DateTime EnergyNextRegenTime();
    static void SetEnergyNextRegenTime(engine::DateTime _value);
    static engine::DateTime LastRewardedEnergyView();
    static void SetLastRewardedEnergyView(engine::DateTime _value);
    static int RewardedEnergyViews();
    static void SetRewardedEnergyViews(int _value);
    static engine::DateTime UnlimitedNitroEndDate();
    static void SetUnlimitedNitroEndDate(engine::DateTime _value);
    static bool SuperNitroActive();
    static void SetSuperNitroActive(bool _value);
    // A CarTiers value.
    static int CurrentCarTier();
    static void SetCurrentCarTier(int _value);
    // A CarType value.
    static int CurrentCarType();
    static void SetCurrentCarType(int _value);
    static const std::string& CurrentCarManufacturer();
    static void SetCurrentCarManufacturer(const std::string& _value);
    static const std::string& CurrentSelectedCarName();
    static void SetCurrentSelectedCarName(const std::string& _value);
    // A CarCategory value.
    static int CurrentSelectedCarCategory();
    static void SetCurrentSelectedCarCategory(int _value);
    // Stored by member name; a name that no longer parses is rewritten "FirstStart".
    static TutorialStep CurrentTutorialStep();
    static void SetCurrentTutorialStep(TutorialStep _value);
    static bool FreeFuelClaimed();
    static void SetFreeFuelClaimed(bool _value);
    static bool FreeFuelBoostClaimed();
    static void SetFreeFuelBoostClaimed(bool _value);
    static const std::string& CurrentMissions();
    static void SetCurrentMissions(const std::string& _value);
    static const std::string& ProgressMissions();
    static void SetProgressMissions(const std::string& _value);
    // Kept as the general date text of the current culture; text that does not parse reads as the smallest
    // date.
    static engine::DateTime MissionDate();
    static void SetMissionDate(engine::DateTime _value);
    static float SFXVolume();
    static void SetSFXVolume(float _value);
    static float MusicVolume();
    static void SetMusicVolume(float _value);
    static const std::string& UpgradeTimers();
    static void SetUpgradeTimers(const std::string& _value);
    static int GameOpens();
    static void SetGameOpens(int _value);
    static int RewardedAdsWatched();
    static void SetRewardedAdsWatched(int _value);
    static engine::DateTime GameOpenTime();
    static void SetGameOpenTime(engine::DateTime _value);
    static engine::DateTime DateOfLastFullNitro();
    static void SetDateOfLastFullNitro(engine::DateTime _value);
    static engine::DateTime DateOfLastTestDrive();
    static void SetDateOfLastTestDrive(engine::DateTime _value);
    // A CarTiers value: the highest tier opened to the player.
    static int GameProgressTier();
    static void SetGameProgressTier(int _value);
    // The live list; a change is stored when the list is assigned again.
    static std::vector<bool>& NotificationTrackers();
    static void SetNotificationTrackers(std::vector<bool> _value);

    // Writes every value the store holds again through its setter, so each is stamped as a new write,
    // then commits the store.
    static void OverwriteCloud();
    // Puts every value of the record that is out of its range back to a safe one, with a warning each:
    // the car selection (all three parts, to the first car), the progress tier, the currencies and fuel.
    // Run at start-up, before anything reads the record.
    static void ValidateRecord();
    // The most cash, gold or fuel a record may hold, far enough from the int limit that a reward
    // added to it cannot overflow.
    static constexpr int MaxCurrency = 999999999;

    // Raised after every write of Coins, Gems or Energy.
    static engine::Event<> currencyUpdated;
};
