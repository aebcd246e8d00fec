#pragma once
#include "engine/core/Behaviour.h"

// Base of every layout holder: the widgets a screen uses, bound by name in the layout's data.
class ReferenceScript : public engine::Behaviour
{
public:
    // Every widget reference a holder lists must be bound in its layout; the data lint checks it.
    static constexpr bool referencesRequired = true;

    // Sort key of the layout on the menu canvas; a higher order draws over a lower one.
    int menuOrder = 0;

    void Reflect(engine::Fields& _fields) override;
};
