#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/PluginInterface/AdMob/QMAdMobCreationStatus.h"

namespace engine
{
struct AdvertReport;
}
struct QMPaidAdImpressionData;

// The one advert service object, kept across scene loads. It starts the service, holds the rewarded
// unit and the game's listeners, and hands every service report to the main thread.
class QMAdMobInterface : public engine::Behaviour
{
public:
    // The flags the service's thread sets at once; shared so a late report never touches freed state.
    struct ServiceFlags
    {
        std::atomic<bool> initialised{false};
        std::atomic<bool> advertOpen{false};
    };

    // The rewarded advert unit. Every Show ends, one frame or more later, in exactly one of its two
    // callbacks.
    class QMRewarded
    {
    public:
        enum class LoadingStage
        {
            NotStarted = 0,
            InProgress = 1,
            Loaded = 2
        };

        explicit QMRewarded(QMAdMobInterface& _owner);

        void Show(const std::string& _placement, std::function<void()> _onComplete,
                  std::function<void()> _onFail);

        bool advertOpen() const;

        std::function<void()> rewardedAdCompleteCallback;
        std::function<void()> rewardedAdFailedCallback;
        std::string rewardedPlacement;
        LoadingStage onAdvertLoaded = LoadingStage::NotStarted;
        std::vector<std::function<void(const std::string&)>> rewardedEarnedListeners;

    private:
        friend class QMAdMobInterface;

        // Starts loading the unit's first advert.
        void Create(const std::string& _unitId);
        void RequestLoad();
        void ShowNow();
        engine::Coroutine WaitForAdvert(std::uint64_t _attempt);
        engine::Coroutine WatchOpenAdvert(std::uint64_t _attempt);
        // Ends the current attempt once; a late or second end is dropped.
        void EndAttempt(std::uint64_t _attempt, bool _completed);

        void OnLoaded();
        void OnFailedToLoad(int _code, const std::string& _message);
        void OnOpened();
        void OnFailedToShow(const std::string& _message);
        void OnRewardEarned();

        QMAdMobInterface& owner;
        std::string unitId;
        bool unitCreated = false;
        std::uint64_t attempt = 0;
        bool attemptRunning = false;
        // The attempt the service was last asked to show an advert for.
        std::uint64_t shownAttempt = 0;
    };

    static QMAdMobInterface* Instance();
    // The object, made on first use.
    static QMAdMobInterface& Get();

    QMAdMobInterface();
    ~QMAdMobInterface() override;

    void Create();
    void UpdateConsent();

    QMAdMobCreationStatus creationStatus = QMAdMobCreationStatus::NotCreated;
    std::unique_ptr<QMRewarded> rewarded;
    std::vector<std::function<void(bool)>> advertBlockerListeners;
    std::vector<std::function<void()>> advertOpeningListeners;
    std::vector<std::function<void()>> advertClosingListeners;
    std::vector<std::function<void(const QMPaidAdImpressionData&)>> paidAdImpressionListeners;

private:
    engine::Coroutine StagedCreation();
    void ConnectService();
    // On the main thread, a frame after the service's thread raised it.
    void HandleReport(const engine::AdvertReport& _report);
    void SetBlocker(bool _block);
    void RunOpening();
    void RunClosing();
    void RunPaid(const QMPaidAdImpressionData& _data);

    std::shared_ptr<ServiceFlags> flags;
    bool connected = false;
};
