#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/Cars/CarUpgradeData.h"

class Car;
class StatsSectionRefs;

// The car stats section of the garage screens: four bars (acceleration, top speed, power, mass) and a
// preview of what an upgrade stage adds. Its layout is loaded once, on first use.
class CarPurchaseUI : public engine::Behaviour
{
public:
    enum StatIndex
    {
        Acceleration = 0,
        TopSpeed = 1,
        Power = 2,
        Mass = 3
    };

    engine::AssetReference menuPrefab;
    StatsSectionRefs* referenceScript = nullptr;
    bool initStarted = false;

    // Only the first call loads and runs its action; later calls, even while the load is pending, are
    // dropped.
    void InitialiseStatsSection(std::function<void()> _postInitAction);
    bool IsLoaded() const { return referenceScript != nullptr; }

    // These three wait for the layout as InitialiseStatsSection's action when it is not there yet.
    void ToggleStatsBar(bool _on, bool _background);
    void SetStatsSectionHeader(const std::string& _title, const std::string& _subtitle,
                               const std::string& _image);
    void HideUpgradeCarStats();

    // Nothing while the layout is not loaded.
    void UpdateBaseCarStats(const Car* _car);
    // What the stage adds to the player's current car.
    void UpdateUpgradeCarStats(const CarUpgradeLevel& _upgrade);

    // The bar values of a car: rounded to the nearest integer, halves to even.
    static int AccelerationBarValue(float _upgradedAcceleration);
    static int PowerBarValue(float _upgradedPower);
    static int MassBarValue(float _upgradedMass);
    // The preview's increase: integer parts, truncated.
    static int PreviewIncrease(float _change, float _current, float _factor);

    void Reflect(engine::Fields& _fields) override;

private:
    void Apply(std::function<void()> _work);
    void ApplyToggle(bool _on, bool _background);
    void ApplyHeader(const std::string& _title, const std::string& _subtitle, const std::string& _image);
    void ApplyHideUpgrade();
};
