/*
 * Sets a category tab's title and its row of upgrade indicators, hiding those not needed and
 * giving the others an active or inactive sprite.
 */
#include "game/Scripts/NMenu/MenuComponents/CategoryButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

static engine::ComponentRegistration<CategoryButton> registration("CategoryButton");

void CategoryButton::SetupCategoryButton(const std::string& _categoryTitle, int _qtyOfIndicators,
                                         int _qtyOfUpgradesDone, const std::string& _indicatorActive,
                                         const std::string& _indicatorInactive)
{
    if (catergoryTitleText != nullptr)
        catergoryTitleText->SetText(_categoryTitle);
    const int count = static_cast<int>(upgradeIndicators.size());
    // This branch hides the whole list, including entries past the fifth, which the loop below
    // does not touch.
    if (_qtyOfIndicators == 0)
    {
        for (engine::Image* indicator : upgradeIndicators)
            if (indicator != nullptr)
                indicator->gameObject()->SetActive(false);
        return;
    }
    // A layout with fewer than five indicators is drawn as far as it goes.
    for (int i = 0; i < std::min(handledIndicators, count); ++i)
    {
        engine::Image* indicator = upgradeIndicators[static_cast<std::size_t>(i)];
        if (indicator == nullptr)
            continue;
        // Hidden indicators are handled too, so a button set up again with a smaller count loses
        // its extra ones.
        const bool shown = i < _qtyOfIndicators;
        indicator->gameObject()->SetActive(shown);
        // The index counts from zero and the comparison includes the end: with 3 indicators and 1
        // as the upgrades done, 0 and 1 are active, 2 is inactive, and 3 and 4 are hidden.
        if (shown)
            indicator->sprite = i <= _qtyOfUpgradesDone ? _indicatorActive : _indicatorInactive;
    }
}

void CategoryButton::Reflect(engine::Fields& _fields)
{
    _fields.Field("catergoryTitleText", catergoryTitleText);
    _fields.Field("categoryTitleRect", categoryTitleRect);
    _fields.Field("upgradeIndicators", upgradeIndicators);
}
