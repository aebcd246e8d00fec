/*
 * Shows a car's tier label, tier image and rating. UpdateTierText sets all three and passes the
 * rating on to UpdateRatingText, which can also be called alone when only the number changes.
 */
#include "game/Scripts/NMenu/MenuComponents/CarTierMenuItem.h"

#include "engine/core/TextFormat.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Gameplay/NitroManager.h"
#include "game/Scripts/Helpers/MiscHelper.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"

static engine::ComponentRegistration<CarTierMenuItem> registration("CarTierMenuItem");

void CarTierMenuItem::UpdateTierText(CarTiers _tier, int _tierRating, bool _displayNitroIncrease)
{
    if (tierText)
        tierText->SetText(MiscHelper::TierToLogString(_tier));
    // Without a MenuSprites instance the image keeps its earlier sprite.
    if (tierImage && MenuSprites::Instance)
        tierImage->sprite = MenuSprites::Instance->GetSpriteForTier(_tier);
    UpdateRatingText(_tierRating, _displayNitroIncrease);
}

void CarTierMenuItem::UpdateRatingText(int _tierRating, bool _displayNitroIncrease)
{
    int rating = _tierRating;
    // The bonus affects the displayed number only: 300 reads 305 while the caller's rating stays
    // 300.
    if (_displayNitroIncrease && NitroManager::Instance && NitroManager::Instance->UnlimitedNitroActive)
        rating += 5;
    // N0 is the .NET style for whole numbers with grouped thousands, as in 12,345.
    if (tierRatingText)
        tierRatingText->SetText(engine::TextFormat::Format("{0:N0}", rating));
}

void CarTierMenuItem::ToggleTextColour(bool _textGreen)
{
    // The colour stays until the next call here; updating the rating does not reset it.
    if (tierRatingText)
        tierRatingText->color = _textGreen ? engine::Color::green() : engine::Color::black();
}

void CarTierMenuItem::Reflect(engine::Fields& _fields)
{
    _fields.Field("tierText", tierText);
    _fields.Field("tierRatingText", tierRatingText);
    _fields.Field("tierImage", tierImage);
}
