/*
 * Draws one stat as a number and a fill bar, with an optional upgrade preview over it.
 * SetCurrentStats stores the number that ShowUpgradeStats starts from, so it has to run first.
 * Each widget may be missing and is then skipped.
 */
#include "game/Scripts/NMenu/MenuComponents/CarStat.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

static engine::ComponentRegistration<CarStat> registration("CarStat");

float CarStat::Fraction(int _value) const
{
    // A bar without a maximum would divide by zero; it reads empty instead.
    return barMax != 0 ? static_cast<float>(_value) / static_cast<float>(barMax) : 0.0f;
}

void CarStat::SetCurrentStats(int _statNumber, bool _mass)
{
    storedStatNumber = _statNumber;
    if (currentStatText != nullptr)
        currentStatText->SetText(std::to_string(_statNumber));
    // For mass the fill is what is left of the maximum: with barMax 2000, a mass of 1500 fills
    // 0.25.
    if (statFillBar != nullptr)
        statFillBar->SetFillAmount(_mass ? 1.0f - Fraction(_statNumber) : Fraction(_statNumber));
}

void CarStat::ShowUpgradeStats(int _increaseNumber, bool _mass)
{
    if (increaseArrow != nullptr)
        increaseArrow->SetActive(true);
    if (upgradeStatText != nullptr)
    {
        upgradeStatText->gameObject()->SetActive(true);
        // _increaseNumber is passed as a positive amount for mass too; only the sign and the
        // direction differ.
        upgradeStatText->SetText((_mass ? "-" : "+") + std::to_string(_increaseNumber));
    }
    if (upgradeFillBar != nullptr)
    {
        upgradeFillBar->gameObject()->SetActive(true);
        // Continuing that example, an increase of 200 previews 1300 and fills 0.35, past the
        // current 0.25. The stored number is left unchanged, so repeated previews do not add up.
        upgradeFillBar->SetFillAmount(_mass ? 1.0f - Fraction(storedStatNumber - _increaseNumber)
                                            : Fraction(storedStatNumber + _increaseNumber));
    }
}

void CarStat::HideUpgradeStats()
{
    if (increaseArrow != nullptr)
        increaseArrow->SetActive(false);
    if (upgradeStatText != nullptr)
        upgradeStatText->gameObject()->SetActive(false);
    if (upgradeFillBar != nullptr)
        upgradeFillBar->gameObject()->SetActive(false);
}

void CarStat::Reflect(engine::Fields& _fields)
{
    _fields.Field("statFillBar", statFillBar);
    _fields.Field("upgradeFillBar", upgradeFillBar);
    _fields.Field("currentStatText", currentStatText);
    _fields.Field("upgradeStatText", upgradeStatText);
    _fields.Field("increaseArrow", increaseArrow);
    _fields.Field("barMax", barMax);
}
