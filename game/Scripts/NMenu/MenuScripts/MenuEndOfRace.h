#pragma once
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/NMenu/IMenu.h"

class EndOfRaceRefs;

// The end-of-race screen. Only what the screen framework needs of it so far: its layout is built on the first
// show and shown; the screen's own content comes with the screen.
class MenuEndOfRace : public IMenu
{
public:
    engine::AssetReference menuPrefab;
    EndOfRaceRefs* referenceScript = nullptr;

    // Set by the menu manager before each show.
    bool isFake = false;
    bool isWinner = false;

    void Show(bool _animate) override;
    void Reflect(engine::Fields& _fields) override;

private:
    void ContinueShow(bool _animate);
};
