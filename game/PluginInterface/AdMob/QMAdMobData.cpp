/*
 * Finds the advert settings asset, lists its fields for the engine's reflection and picks the
 * rewarded unit id that is handed to the advert service.
 */
#include "game/PluginInterface/AdMob/QMAdMobData.h"

#include "engine/assets/Resources.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{
const engine::DataAssetRegistration<QMAdMobData> registration("QMAdMobData");
}

const QMAdMobData& QMAdMobData::Load()
{
    // Static because callers receive a reference; its member defaults give the switched-off
    // settings.
    static const QMAdMobData missing;
    const auto* data = engine::Resources::Load<QMAdMobData>(ResourcePath);
    return data ? *data : missing;
}

// Test adverts win over a store id that is also set, so a test build never asks for the real unit.
std::string QMAdMobData::RewardedUnitId() const
{
    // The game ships on the Android store.
    return useTestAds ? std::string(TestRewardedUnitId) : rewardedUnitIdAndroid;
}

void QMAdMobData::Reflect(engine::Fields& _fields)
{
    _fields.Field("useRewardedAdverts", useRewardedAdverts);
    _fields.Field("useBannerAdverts", useBannerAdverts);
    _fields.Field("useInterstitialAdverts", useInterstitialAdverts);
    _fields.Field("verboseLogging", verboseLogging);
    _fields.Field("useTestAds", useTestAds);
    _fields.Field("rewardedUnitIdAndroid", rewardedUnitIdAndroid);
    _fields.Field("rewardedUnitIdIos", rewardedUnitIdIos);
    _fields.Field("testDeviceIds", testDeviceIds);
}
