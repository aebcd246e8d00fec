/*
 * Passes the game's advert calls on to the one service object. Each call goes through Get, so
 * whichever comes first builds the object, and listeners can be added before Create. They live in
 * that object, so after an engine reset they have to be added again.
 */
#include "game/PluginInterface/AdMob/QMAdMobManager.h"

#include "engine/core/Debug.h"
#include "game/PluginInterface/AdMob/QMPaidAdImpressionData.h"

QMAdMobCreationStatus QMAdMobManager::CreationStatus()
{
    return QMAdMobInterface::Get().creationStatus;
}

QMAdMobInterface::QMRewarded& QMAdMobManager::Rewarded()
{
    // The reference belongs to the current service object; fetch it anew after a reset instead of
    // keeping it.
    return *QMAdMobInterface::Get().rewarded;
}

void QMAdMobManager::Create()
{
    QMAdMobInterface::Get().Create();
}

void QMAdMobManager::UpdateConsent()
{
    QMAdMobInterface::Get().UpdateConsent();
}

void QMAdMobManager::AddListenerAdvertBlocker(std::function<void(bool)> _listener)
{
    // The present state is not sent on adding: a listener that joins while the blocker is up first
    // hears the next change.
    QMAdMobInterface::Get().advertBlockerListeners.push_back(std::move(_listener));
}

void QMAdMobManager::AddListenerAdvertOpening(std::function<void()> _listener)
{
    QMAdMobInterface::Get().advertOpeningListeners.push_back(std::move(_listener));
}

void QMAdMobManager::AddListenerAdvertClosing(std::function<void()> _listener)
{
    QMAdMobInterface::Get().advertClosingListeners.push_back(std::move(_listener));
}

void QMAdMobManager::AddListenerRewardedEarnedReward(std::function<void(const std::string&)> _listener)
{
    QMAdMobInterface& service = QMAdMobInterface::Get();
    if (!service.rewarded)
    {
        engine::Debug::LogError("Rewarded class == null!");
        return;
    }
    service.rewarded->rewardedEarnedListeners.push_back(std::move(_listener));
}

void QMAdMobManager::AddListenerOnPaidAdImpression(
    std::function<void(const QMPaidAdImpressionData&)> _listener)
{
    QMAdMobInterface::Get().paidAdImpressionListeners.push_back(std::move(_listener));
}
