#pragma once
#include <array>

#include "engine/core/Coroutine.h"
#include "engine/core/Vector2.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/NMenu/IMenu.h"

class StoreMenuRefs;

// The shop, opened from the top bar's plus button: one horizontal page of sections with tabs that scroll
// to a section and light up as the page passes them. Here it sells nitro charges for the current car.
class MenuStore : public IMenu
{
public:
    struct NitroPack
    {
        int gems;
        int charges;
    };
    static constexpr std::array<NitroPack, 4> nitroPacks{{{5, 3}, {10, 5}, {35, 20}, {95, 50}}};
    static constexpr float nitroTabPosition = 0.15f;
    static constexpr int nitroTab = 1;

    engine::AssetReference menuPrefab;
    StoreMenuRefs* referenceScript = nullptr;
    // A tab scroll is running; tab presses wait for it.
    bool menuScrolling = false;

    void Show(bool _animate) override;
    void Hide() override;

    void Nitro0OnClick();
    void Nitro1OnClick();
    void Nitro2OnClick();
    void Nitro3OnClick();
    void NitroOnClick();
    void ScrollMenu(float _targetPos);
    void OnScrollScrolled(engine::Vector2 _newPos);
    void ToggleSelected(int _tabNumber);

    // The tab lit at a horizontal page position.
    static int TabAt(float _position);

    void Reflect(engine::Fields& _fields) override;

private:
    void OnLoad();
    void ContinueShow(bool _animate);
    void BuyNitro(int _pack);
    engine::Coroutine ScrollRoutine(float _targetPos);

    engine::CoroutineHandle scrollRoutine;
};
