#pragma once
#include <array>
#include <functional>
#include <string_view>

#include "engine/core/Coroutine.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/NMenu/IMenu.h"

class LoadingScreenRefs;

// The full-screen cover shown while scenes are swapped. The flow that opens it passes the scene work,
// which runs only once the cover is on screen; the cover goes 2 s after its hide so the next screen
// and the new scene have settled first.
class MenuLoading : public IMenu
{
public:
    static constexpr std::array<std::string_view, 5> tips{
        "Did you know that the average person will spend six months of their life waiting for red lights to "
        "turn green?",
        "Shift up when the needle is in the green area for a boost!",
        "Upgrade your car to get better performance and win more races!",
        "If you believe, you can achieve!",
        "If at first you don't succeed, then skydiving definitely isn't for you!",
    };

    engine::AssetReference menuPrefab;
    LoadingScreenRefs* referenceScript = nullptr;

    // Reached through MenuManager::ShowLoadingMenu, which has already hidden the screen below and
    // pushed this one. Leaves the top bar and the frame speed as the previous screen set them.
    void Show(std::function<void()> _onLoadScreen);
    using IMenu::Show;
    void Hide() override;
    // The back key is ignored while loading.
    void OnBackButtonPressed() override;

    void Reflect(engine::Fields& _fields) override;

private:
    void ContinueShow(const std::function<void()>& _onLoadScreen);
    engine::Coroutine HideAfterDelay();

    engine::CoroutineHandle pendingHide;
};
