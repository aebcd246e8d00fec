#pragma once
#include <functional>
#include <string>

#include "game/PluginInterface/AdMob/QMAdMobCreationStatus.h"
#include "game/PluginInterface/AdMob/QMAdMobInterface.h"

struct QMPaidAdImpressionData;

// The game's door to the rewarded advertising service, over the one service object (made on first
// use). The service is created at most once; later consent changes only pass the new request
// configuration on.
class QMAdMobManager
{
public:
    QMAdMobManager() = delete;

    static QMAdMobCreationStatus CreationStatus();
    // The rewarded unit. Usable before Create: an attempt then waits for an advert and fails.
    static QMAdMobInterface::QMRewarded& Rewarded();
    // Starts the service. The game has no mediation units.
    static void Create();
    // Passes the current request configuration to the service.
    static void UpdateConsent();

    static void AddListenerAdvertBlocker(std::function<void(bool)> _listener);
    static void AddListenerAdvertOpening(std::function<void()> _listener);
    static void AddListenerAdvertClosing(std::function<void()> _listener);
    static void AddListenerRewardedEarnedReward(std::function<void(const std::string&)> _listener);
    static void AddListenerOnPaidAdImpression(std::function<void(const QMPaidAdImpressionData&)> _listener);
};
