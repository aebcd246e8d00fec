#pragma once
#include <string>
#include <vector>

#include "engine/reflect/DataAsset.h"

// The advert wrapper's build settings, the resource "AdMobSettings". Real unit and device ids are build
// secrets and stay out of the repository.
class QMAdMobData : public engine::DataAsset
{
public:
    static constexpr const char* ResourcePath = "AdMobSettings";
    // The advertising service's own rewarded test unit.
    static constexpr const char* TestRewardedUnitId = "test-rewarded";

    // The settings asset; a build without one reads as every switch off.
    static const QMAdMobData& Load();

    // The store's unit, or the test unit when test adverts are on; empty when neither is set.
    std::string RewardedUnitId() const;

    void Reflect(engine::Fields& _fields) override;

    bool useRewardedAdverts = false;
    bool useBannerAdverts = false;
    bool useInterstitialAdverts = false;
    bool verboseLogging = false;
    bool useTestAds = false;
    std::string rewardedUnitIdAndroid;
    std::string rewardedUnitIdIos;
    std::vector<std::string> testDeviceIds;
};
