#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/AssetReference.h"
#include "game/PluginInterface/RefillButtonType.h"

class CarData;
class NitroEmptyPopupRefs;

// Offers nitro charges for the current car when it runs low: one pay button (advert, cash or gold, as the
// caller asks) buys a fixed number of charges or, once a day where the caller allows it, a full tank. Not a
// stacked screen: it shows and hides its own layout.
class NitroEmptyPopup : public engine::Behaviour
{
public:
    static constexpr int cashCost = 200;
    static constexpr int goldCost = 5;

    engine::AssetReference menuPrefab;
    NitroEmptyPopupRefs* referenceScript = nullptr;
    // The main menu offers the popup once per run.
    bool hasShownOnMainMenu = false;
    bool fullNitro = false;
    int purchaseCost = 0;
    int amount = 0;
    CarData* carData = nullptr;
    std::function<void()> onCloseAction;

    // _onCloseAction runs when the player closes the popup, or at once when there is nothing to offer.
    void ShowPopup(RefillButtonType _buttonType, int _amount, bool _offerFull,
                   std::function<void()> _onCloseAction);

    void WatchAdOnClick();
    void GoldOnClick();
    void CashOnClick();
    void CloseOnClick();
    // The back key while the popup shows: it goes away and what was to follow its close is dropped,
    // so a race waiting on it does not start.
    void OnBackButtonPressed();
    void GetNitro();
    void AwardNitro();

    // 8 charges at nitro stage 0, 10 from stage 1.
    static int TankCapacity(int _nitroStage);
    bool IsShowing() const;

    void Reflect(engine::Fields& _fields) override;

private:
    void BindButtons();
    void ContinueShow(RefillButtonType _buttonType, int _amount, bool _offerFull);
    void HidePopup();
    std::string RewardName() const;

    bool building = false;
};
