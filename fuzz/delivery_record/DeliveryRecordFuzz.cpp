// The pending deliveries record ("UpgradeTimers") and the stored stages a delivery adds one to. The first
// line is a stage as the store may hold it, the rest the record. A stage always reads within its bounds,
// so one more is never past a stage list or an int; the record, once read, writes back as it reads.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include <unistd.h>

#include "FuzzCheck.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/TestHost.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Gameplay/UpgradeTimerManager.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    static engine::TestHost host(engine::TestHost::Options{
        fs::temp_directory_path() / ("dragrace-fuzz-delivery-" + std::to_string(::getpid())), 1, false});
    engine::Debug::ClearHistory();
    engine::PreferenceStore::DeleteAll();

    const std::string input(reinterpret_cast<const char*>(_data), _size);
    const std::size_t newline = input.find('\n');
    const std::string stageText = input.substr(0, newline);
    const std::string record = newline == std::string::npos ? std::string() : input.substr(newline + 1);

    int stage = 0;
    if (engine::TextFormat::TryParseInt(stageText, stage))
    {
        CarData car("Apex500", "Red", CarType::Apex500);
        car.SetEngineUpgradeTier(stage);
        car.SetTurboUpgradeTier(stage);
        car.SetIntakeUpgradeTier(stage);
        car.SetBodyUpgradeTier(stage);
        car.SetTransmissionUpgradeTier(stage);
        car.SetNitroUpgradeTier(stage);
        car.SetCurrentNitroAmount(stage);
        for (int read : {car.EngineUpgradeTier(), car.TurboUpgradeTier(), car.IntakeUpgradeTier(),
                         car.BodyUpgradeTier(), car.TransmissionUpgradeTier()})
            FUZZ_CHECK(read >= -1 && read <= CarData::MaxStage, stageText);
        FUZZ_CHECK(car.NitroUpgradeTier() >= -1 && car.NitroUpgradeTier() <= CarData::MaxNitroStage,
                   stageText);
        FUZZ_CHECK(car.CurrentNitroAmount() >= 0 && car.CurrentNitroAmount() <= CarData::MaxNitroCharges,
                   stageText);
    }

    const auto timers = UpgradeTimerManager::FromRecord(record);
    FUZZ_CHECK(timers.size() <= record.size() / 2 + 1, "no more deliveries than entries");
    for (const auto& timer : timers)
        FUZZ_CHECK(timer.upgradeLevel >= std::numeric_limits<std::int16_t>::min() &&
                       timer.upgradeLevel <= std::numeric_limits<std::int16_t>::max(),
                   record);
    const std::string written = UpgradeTimerManager::ToRecord(timers);
    const auto reread = UpgradeTimerManager::FromRecord(written);
    FUZZ_CHECK(reread.size() == timers.size(), written);
    FUZZ_CHECK(UpgradeTimerManager::ToRecord(reread) == written, written);
    return 0;
}
