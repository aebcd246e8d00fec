/*
 * Fills one reward tile with a quantity, a label and a picture chosen by reward type. SetupReward
 * can be called again on the same tile: it turns the tile on, rewrites the texts and hides the
 * tile if the type has no display. Pictures come from the shared MenuSprites, which may be absent.
 */
#include "game/Scripts/NMenu/MenuComponents/RaceReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"
#include "game/Scripts/NMenu/MenuWidgets.h"

static engine::ComponentRegistration<RaceReward> registration("RaceReward");

void RaceReward::Awake()
{
    if (doubleRewardButton != nullptr)
        doubleRewardButton->onClick.Add([this] { DoubleOnClick(); }, this);
}

void RaceReward::DoubleOnClick() {}

void RaceReward::SetupReward(RaceRewardType _rewardType, int _rewardQty)
{
    // Turned on first, so a tile hidden by an earlier setup comes back when it is reused.
    gameObject()->SetActive(true);
    rewardType = _rewardType;
    rewardQty = _rewardQty;
    MenuWidgets::SetText(rewardQtyText, engine::TextFormat::Format("{0}", _rewardQty));
    const MenuSprites* sprites = MenuSprites::Instance;
    auto show = [&](const char* _label, const std::string* _sprite)
    {
        // The label is written even when there is no sprite; the image then keeps its previous
        // picture.
        MenuWidgets::SetText(rewardTypeText, _label);
        if (rewardImage != nullptr && _sprite != nullptr)
            rewardImage->sprite = *_sprite;
    };
    // For example, XP with a quantity of 250 gives the texts "250" and "XP" with xpRewardSprite.
    switch (_rewardType)
    {
    case RaceRewardType::BaseCurrency:
        show("COINS", sprites != nullptr ? &sprites->coinRewardSprite : nullptr);
        break;
    case RaceRewardType::PremiumCurrency:
        show("GEMS", sprites != nullptr ? &sprites->premiumCurrencyRewardSprite : nullptr);
        break;
    case RaceRewardType::XP:
        show("XP", sprites != nullptr ? &sprites->xpRewardSprite : nullptr);
        break;
    default:
        // Types without a case hide the whole tile, although rewardType, rewardQty and the
        // quantity text have already been updated.
        gameObject()->SetActive(false);
        break;
    }
    MenuWidgets::SetShown(doubleRewardButton, false);
}

void RaceReward::Reflect(engine::Fields& _fields)
{
    _fields.Field("doubleRewardButton", doubleRewardButton);
    _fields.Field("rewardQtyText", rewardQtyText);
    _fields.Field("rewardTypeText", rewardTypeText);
    _fields.Field("rewardImage", rewardImage);
}
