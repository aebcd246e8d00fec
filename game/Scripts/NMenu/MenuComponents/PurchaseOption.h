#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// Base of the garage's purchase tiles. A tile only shows state; its screen decides which. The border
// sprite is for the upgrade-stage tile; the other kinds ignore it.
class PurchaseOption : public engine::Behaviour
{
public:
    // Owned, not in use.
    virtual void SetAsBought(const std::string& _borderSprite) = 0;
    virtual void SetAsPurchaseable() = 0;
    // The tile the player is looking at, or no longer.
    virtual void SetAsSelected(bool _selected, const std::string& _borderSprite) = 0;
};
