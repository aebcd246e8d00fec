/*
 * Checks two parts of the native utilities manager: whether the version text marks an in-house
 * build, and how the device's thermal changes reach registered callbacks. The build answer is kept
 * after the first question, so a new version text counts only after an engine reset. Thermal
 * changes are set on the service, wait for the next frame, and are then passed to the callbacks as
 * the game's own ThermalState.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/services/NativeUtilsService.h"
#include "game/PluginInterface/NativeUtils/QMNativeUtilsManager.h"
#include "tests/game/device/DeviceFixture.h"

namespace
{
using QMNativeUtilsManagerTest = DeviceFixture;

TEST_F(QMNativeUtilsManagerTest, InHouseBuildsEndInTheLetterA)
{
    engine::NativeUtilsService::Instance().SetVersionText("1.0.4a");
    EXPECT_TRUE(QMNativeUtilsManager::IsInHouseDevBuild());
    // Worked out once per run.
    engine::NativeUtilsService::Instance().SetVersionText("1.0.4");
    EXPECT_TRUE(QMNativeUtilsManager::IsInHouseDevBuild());

    engine::Engine::ResetAll();
    engine::NativeUtilsService::Instance().SetVersionText("1.0.4");
    EXPECT_FALSE(QMNativeUtilsManager::IsInHouseDevBuild());
    // The answer for the previous text is kept as well, so without this reset the new text would
    // not be looked at.
    engine::Engine::ResetAll();
    engine::NativeUtilsService::Instance().SetVersionText("");
    EXPECT_FALSE(QMNativeUtilsManager::IsInHouseDevBuild());
}

TEST_F(QMNativeUtilsManagerTest, EveryCallbackHearsEachChangeInRegistrationOrderOnThePersistentObject)
{
    std::vector<std::pair<int, ThermalState>> heard;
    QMNativeUtilsManager::RegisterForThermalStateNotifications(
        [&](ThermalState _s) {
            heard.push_back({1, _s});
        });
    QMNativeUtilsManager::RegisterForThermalStateNotifications(
        [&](ThermalState _s) {
            heard.push_back({2, _s});
        });
    // Registering is what brings this object into being; the test never creates it. Being
    // persistent, it outlives scene changes, and so do the registrations.
    engine::GameObject* host = engine::GameObject::Find("QMNativeUtilsManager");
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->persistent());

    engine::NativeUtilsService::Instance().SetThermalState(engine::ThermalState::Critical);
    EXPECT_TRUE(heard.empty()) << "reports wait for the main thread's next frame";
    Step();
    const std::vector<std::pair<int, ThermalState>> expected{{1, ThermalState::Critical},
                                                             {2, ThermalState::Critical}};
    EXPECT_EQ(heard, expected);
}
} // namespace
