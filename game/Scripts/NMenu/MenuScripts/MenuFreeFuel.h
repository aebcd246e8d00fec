#pragma once
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/NMenu/IMenu.h"

class NotEnoughFuelRefs;

// The free-fuel popup laid over the end of a race: two units for a rewarded advert, or later.
class MenuFreeFuel : public IMenu
{
public:
    static constexpr int advertUnits = 2;

    engine::AssetReference menuPrefab;
    NotEnoughFuelRefs* referenceScript = nullptr;

    void Show(bool _animate) override;
    // Leaves like Later: the screen underneath stays as it is.
    void OnBackButtonPressed() override;

    void WatchAdOnClick();
    void LaterOnClick();

    void Reflect(engine::Fields& _fields) override;

private:
    void ContinueShow(bool _animate);
    // Takes the popup off the stack without showing the screen underneath again: that screen never
    // went away, and showing it again would redo its set-up (the end of race would pay out twice).
    void Close();
};
