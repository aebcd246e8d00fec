#include "game/PluginInterface/AdMob/QMAdMobManager.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/AdvertService.h"
#include "game/PluginInterface/AdMob/QMPaidAdImpressionData.h"

namespace
{
struct AdMobState
{
    QMAdMobCreationStatus status = QMAdMobCreationStatus::NotCreated;
    std::vector<std::function<void(bool)>> blockerListeners;
    std::vector<std::function<void()>> openingListeners;
    std::vector<std::function<void()>> closingListeners;
    std::vector<std::function<void(const std::string&)>> rewardListeners;
    std::vector<std::function<void(const QMPaidAdImpressionData&)>> paidListeners;
};

AdMobState& State()
{
    static AdMobState state;
    return state;
}

[[maybe_unused]] const bool registeredReset =
    (engine::Engine::AddResetHook([] { State() = AdMobState{}; }), true);
} // namespace

QMAdMobCreationStatus QMAdMobManager::CreationStatus()
{
    return State().status;
}

void QMAdMobManager::Create()
{
    if (State().status != QMAdMobCreationStatus::NotCreated)
        return;
    State().status = QMAdMobCreationStatus::InProgress;
    UpdateConsent();
    // The service answers on its own thread; the game hears of it on the main thread.
    engine::AdvertService::Instance().Initialize(
        []
        {
            engine::MainThreadQueue::Enqueue(
                []
                {
                    if (State().status == QMAdMobCreationStatus::InProgress)
                        State().status = QMAdMobCreationStatus::Created;
                });
        });
}

void QMAdMobManager::UpdateConsent()
{
    engine::AdvertRequestConfiguration configuration;
    engine::AdvertService::Instance().SetRequestConfiguration(configuration);
}

void QMAdMobManager::AddListenerAdvertBlocker(std::function<void(bool)> _listener)
{
    State().blockerListeners.push_back(std::move(_listener));
}

void QMAdMobManager::AddListenerAdvertOpening(std::function<void()> _listener)
{
    State().openingListeners.push_back(std::move(_listener));
}

void QMAdMobManager::AddListenerAdvertClosing(std::function<void()> _listener)
{
    State().closingListeners.push_back(std::move(_listener));
}

void QMAdMobManager::AddListenerRewardedEarnedReward(std::function<void(const std::string&)> _listener)
{
    State().rewardListeners.push_back(std::move(_listener));
}

void QMAdMobManager::AddListenerOnPaidAdImpression(
    std::function<void(const QMPaidAdImpressionData&)> _listener)
{
    State().paidListeners.push_back(std::move(_listener));
}
