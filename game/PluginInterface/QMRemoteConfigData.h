#pragma once
#include <map>
#include <string>

#include "game/PluginInterface/QMRemoteConfigDataBase.h"
#include "game/PluginInterface/RefillButtonType.h"

class RemoteConfigDataFile;

// The game's remotely tunable values, their remote keys and built-in defaults. Reads go through the
// analytics wrapper's remote-configuration reader; values the game indexes or waits with are checked.
class QMRemoteConfigData : public QMRemoteConfigDataBase
{
public:
    enum class RemoteConfigType
    {
        NitroRefillPopup = 0,
        AgeSelect = 1,
        TutorialCar = 2,
        TutorialRevTimer = 3
    };

    static constexpr float DefaultTutorialRevTime = 1.0f;
    static constexpr float MaxTutorialRevTime = 10.0f;

    // A persistent object named "QMRemoteConfigData", made on first use.
    static QMRemoteConfigData& Instance();

    static RemoteConfigDataFile GetValue(RemoteConfigType _type);

    // "StartingCar" - 1; never negative.
    static int TutorialCar();
    // TutorialCar when it indexes a list of _count cars, else the first car.
    static int TutorialCarIndex(int _count);
    // Seconds the rev tutorial needs the needle held; a value outside (0, 10] s reads as 1 s.
    static float TutorialRevTime();
    static int AgeSelectType();
    static RefillButtonType NitroPopupRefillType();
    // Never negative.
    static int NitroPopupRefillCost();

    const std::map<int, std::string>& ConfigKeys() const override { return configKeys; }
    std::map<std::string, std::string> ConfigDefaults() const override;
    void ReloadData() override;

    static void ResetStatics();

protected:
    void Awake() override;

private:
    static void LoadNitroPopupData();

    std::map<int, std::string> configKeys;

    static bool loadedNitroPopupData;
    static RefillButtonType _nitroPopupRefillType;
    static int _nitroPopupRefillCost;
};
