#pragma once

// What one race earns, decided and paid in this one place: the shift and launch coins the player
// collects while it runs, the winner with the missions and event progress of the finish, the pay-out
// of coins and XP and the two advert doublings. Each of those happens at most once per race, however
// often the results screen is shown again.
class RaceResult
{
public:
    static constexpr int PerfectShiftCoins = 20;
    static constexpr int GoodShiftCoins = 10;
    static constexpr int PerfectStartCoins = 30;

    // A new race: nothing collected, decided or paid yet.
    void Begin();

    // The in-race display's grades; nothing more counts once the race is decided.
    void AddPerfectShift();
    void AddGoodShift();
    void AddPerfectStart();
    int perfectShiftCoins() const { return perfectShift; }
    int goodShiftCoins() const { return goodShift; }
    int perfectStartCoins() const { return perfectStart; }
    int ShiftAndLaunchCoins() const { return perfectShift + goodShift + perfectStart; }

    // The player's finish: who won, then the missions and the event's progress of the current race.
    // Only the first call counts.
    void Decide(bool _won, bool _nitroUnused);
    bool IsDecided() const { return decided; }
    bool IsWinner() const { return won; }

    // The current race's cash and XP, earned only by a win.
    int RewardCash() const;
    int RewardXP() const;

    // Coins for the tallies and, after a win, the race's cash and XP. Returns the level-ups gained;
    // a second call pays nothing.
    int PayOut();
    bool IsPaid() const { return paid; }
    // The double-coins advert: the perfect shifts and the race's cash once more. False when done before.
    bool DoubleCoins();
    // The double-XP advert: the race's XP once more; the level-ups gained, nothing when done before.
    int DoubleXP();
    bool CoinsDoubled() const { return coinsDoubled; }
    bool XPDoubled() const { return xpDoubled; }

private:
    int perfectShift = 0;
    int goodShift = 0;
    int perfectStart = 0;
    bool decided = false;
    bool won = false;
    bool paid = false;
    bool coinsDoubled = false;
    bool xpDoubled = false;
};
