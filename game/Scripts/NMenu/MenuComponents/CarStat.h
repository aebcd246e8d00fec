#pragma once
#include "engine/core/Behaviour.h"

namespace engine
{
class GameObject;
class Image;
class Text;
} // namespace engine

// One bar of the stats section, with a preview of what an upgrade adds. The mass bar is inverted: a
// lighter car fills it more.
class CarStat : public engine::Behaviour
{
public:
    engine::Image* statFillBar = nullptr;
    engine::Image* upgradeFillBar = nullptr;
    engine::Text* currentStatText = nullptr;
    engine::Text* upgradeStatText = nullptr;
    engine::GameObject* increaseArrow = nullptr;
    // The value that fills the bar.
    int barMax = 100;
    // The value last shown; the preview adds to it.
    int storedStatNumber = 0;

    void SetCurrentStats(int _statNumber, bool _mass);
    void ShowUpgradeStats(int _increaseNumber, bool _mass);
    void HideUpgradeStats();

    void Reflect(engine::Fields& _fields) override;

private:
    float Fraction(int _value) const;
};
