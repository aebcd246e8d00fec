#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "game/Scripts/Cars/CarType.h"
#include "game/Scripts/Cars/UpgradePurchaseType.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class Text;
class TimeSpan;
} // namespace engine

// One position of the upgrades screen's ring: one stage of one kind, locked, buyable, fitted, the top
// fitted stage, or on its way. It keeps nothing beyond what its last set-up gave it.
class UpgradePanel : public engine::Behaviour
{
public:
    enum class PanelSetting
    {
        Locked = 0,
        Unlocked = 1,
        Purchased = 2,
        Equipped = 3,
        Importing = 4,
        // The third nitro position once both buyable nitro stages are fitted; never bought.
        NitroTopped = 5
    };

    engine::GameObject* lockedGO = nullptr;
    engine::GameObject* purchaseGO = nullptr;
    engine::GameObject* equippedGO = nullptr;
    engine::GameObject* importGO = nullptr;
    // The third nitro position's group.
    engine::GameObject* nitroToppedGO = nullptr;
    engine::Text* upgradeDescriptionText = nullptr;
    engine::Text* basePriceText = nullptr;
    engine::Text* premiumPriceText = nullptr;
    engine::Text* lockedText = nullptr;
    engine::Text* importTimerText = nullptr;
    engine::Image* mainImage = nullptr;
    engine::Image* stageImage = nullptr;
    engine::Image* panelImage = nullptr;
    engine::Button* purchaseButtonCoins = nullptr;
    engine::Button* purchaseButtonGems = nullptr;
    engine::Button* importButton = nullptr;

    CarType carType{};
    int stage = 0;
    // The fitted stage given at the last Importing set-up.
    int currentTier = -1;
    UpgradePurchaseType upgradeType = UpgradePurchaseType::None;

    void SetUpPanel(UpgradePurchaseType _type, int _stage, int _currentTier, PanelSetting _setting,
                    std::function<void()> _onPurchaseActionCoins = {},
                    std::function<void()> _onPurchaseActionGems = {});
    void TogglePremiumButton(bool _premiumOn);
    void StopTimer();
    void ReloadPanel();
    void ImportOnClick();

    static const char* DescriptionFor(UpgradePurchaseType _type);
    static std::string LockedTextFor(int _currentTier);
    static std::string ImportTextFor(const engine::TimeSpan& _remaining);

    void Reflect(engine::Fields& _fields) override;

protected:
    void Awake() override;

private:
    engine::Coroutine ImportTimer();

    engine::CoroutineHandle importTimer;
};
