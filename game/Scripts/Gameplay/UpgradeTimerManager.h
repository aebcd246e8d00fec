#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/TimeSpan.h"
#include "game/Scripts/Cars/CarCategory.h"
#include "game/Scripts/Cars/CarType.h"
#include "game/Scripts/Cars/UpgradePurchaseType.h"

// Upgrade stages bought with cash arrive after a waiting time. The pending deliveries are kept in finish
// order (UTC), stored in the player record's "UpgradeTimers" text, and installed one at a time as they
// come due.
class UpgradeTimerManager : public engine::Behaviour
{
public:
    struct UpgradeTimer
    {
        CarType carType = CarType::Apex500;
        CarCategory carCategory = CarCategory::Amateur;
        UpgradePurchaseType upgradeType = UpgradePurchaseType::None;
        int upgradeLevel = 0;
        engine::DateTime finishTime; // UTC
    };

    // Before the scene root's, so the record is written before the root commits the store at focus loss.
    static constexpr int FocusExecutionOrder = -100;

    static UpgradeTimerManager* Instance;

    UpgradeTimerManager() : engine::Behaviour(FocusExecutionOrder) {}

    // Start-up: sets Instance and loads the record.
    void OnAwake();

    void AddNewTimer(const UpgradeTimer& _timer);
    void ReduceTime(UpgradePurchaseType _upgradeType, CarType _carType, double _seconds);
    // A large negative span when there is no such delivery.
    engine::TimeSpan GetTimeRemaining(UpgradePurchaseType _upgradeType, CarType _carType) const;
    bool IsUpgradeInProgress(UpgradePurchaseType _upgradeType, CarType _carType) const;
    void StopTimer();
    void DeliverUpgradeNow(UpgradePurchaseType _upgradeType, CarType _carType);
    void ResetTimerManager();
    // Writes the record into the player record (not committed to disk).
    void Save() const;

    const std::vector<UpgradeTimer>& ActiveTimers() const { return activeTimers; }
    bool IsChecking() const;

    // The record text of a list, and the list of a record text (entries that do not read are skipped,
    // each with one log line).
    static std::string ToRecord(const std::vector<UpgradeTimer>& _timers);
    static std::vector<UpgradeTimer> FromRecord(const std::string& _record);

    // For the upgrades screen, which subscribes when it is built: a delivery was installed (kind, stage
    // reported), the screen should set itself up again for a kind, the car's stats changed.
    engine::Event<UpgradePurchaseType, int> onUpgradeDelivered;
    engine::Event<UpgradePurchaseType> onSetMenuUpForType;
    engine::Event<> onStatsChanged;

protected:
    void OnApplicationFocus(bool _hasFocus) override;
    void OnDestroy() override;

private:
    void StartCheck();
    engine::Coroutine Check();
    void Deliver(std::size_t _index);
    int Find(UpgradePurchaseType _upgradeType, CarType _carType) const;
    // Before the first delivery finishing later: after every delivery finishing at the same time.
    void InsertInOrder(const UpgradeTimer& _timer);

    std::vector<UpgradeTimer> activeTimers;
    engine::CoroutineHandle check;
};
