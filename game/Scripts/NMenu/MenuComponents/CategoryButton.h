#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine
{
class Image;
class RectTransform;
class Text;
} // namespace engine

// A category tab with up to five upgrade indicators.
class CategoryButton : public engine::Behaviour
{
public:
    static constexpr int handledIndicators = 5;

    engine::Text* catergoryTitleText = nullptr;
    engine::RectTransform* categoryTitleRect = nullptr;
    std::vector<engine::Image*> upgradeIndicators;

    // With no indicators every indicator hides; otherwise the first _qtyOfIndicators show, active up to
    // and including _qtyOfUpgradesDone (-1 for none).
    void SetupCategoryButton(const std::string& _categoryTitle, int _qtyOfIndicators, int _qtyOfUpgradesDone,
                             const std::string& _indicatorActive, const std::string& _indicatorInactive);

    void Reflect(engine::Fields& _fields) override;
};
