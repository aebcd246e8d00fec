#pragma once
#include <string>

enum class CarType;
enum class CarTyreType;
enum class CarRimType;
enum class CarAlloyMaterial;

// The persisted record of one car the player can own: bought flag, fitted stage of each upgrade kind,
// nitro charges and the fitted cosmetics. Every key is the record name, "SaveData", then a suffix
// (Apex500RookieSaveDataEngineUpgrade). An upgrade stage is the index of the last fitted stage, -1 for none.
class CarData
{
public:
    // Binds the fourteen values; an empty stored colour gets the default colour written.
    CarData(const std::string& _carName, const std::string& _defaultColour, CarType _carType);

    bool IsBought() const;
    // Writing true also refits the default paint (unlocking it) or, when no paint matches, the first paint.
    void SetIsBought(bool _value);

    int EngineUpgradeTier() const;
    void SetEngineUpgradeTier(int _value);
    int TurboUpgradeTier() const;
    void SetTurboUpgradeTier(int _value);
    int IntakeUpgradeTier() const;
    void SetIntakeUpgradeTier(int _value);
    int NitroUpgradeTier() const;
    void SetNitroUpgradeTier(int _value);
    int BodyUpgradeTier() const;
    void SetBodyUpgradeTier(int _value);
    int TransmissionUpgradeTier() const;
    void SetTransmissionUpgradeTier(int _value);

    int CurrentEquippedRimSize() const;
    void SetCurrentEquippedRimSize(int _value);
    int CurrentNitroAmount() const;
    void SetCurrentNitroAmount(int _value);

    std::string CurrentEquippedColour() const;
    void SetCurrentEquippedColour(const std::string& _value);

    // A stored name that no longer parses is rewritten with the first member (or the car's own type).
    CarTyreType CurrentEquippedTyre() const;
    void SetCurrentEquippedTyre(CarTyreType _value);
    CarRimType CurrentEquippedRim() const;
    void SetCurrentEquippedRim(CarRimType _value);
    CarType CurrentEquippedStockRim() const;
    void SetCurrentEquippedStockRim(CarType _value);
    CarAlloyMaterial CurrentEquippedRimMaterial() const;
    void SetCurrentEquippedRimMaterial(CarAlloyMaterial _value);

    // The record name followed by "SaveData".
    std::string saveString;
    std::string defaultColour;
    CarType carType;

    // Key suffixes, as stored. "NitorUpgrade" is spelled so in every existing record.
    static constexpr const char* IsBoughtKey = "IsBought";
    // The highest stage a record may hold (the class rules raise stages up to these), and the most
    // charges; a stored value outside is read, and written back, as the nearest bound.
    static constexpr int MaxStage = 5;
    static constexpr int MaxNitroStage = 3;
    static constexpr int MaxNitroCharges = 1000000;

    static constexpr const char* EngineUpgradeKey = "EngineUpgrade";
    static constexpr const char* TurboUpgradeKey = "TurboUpgrade";
    static constexpr const char* IntakeUpgradeKey = "IntakeUpgrade";
    static constexpr const char* NitroUpgradeKey = "NitorUpgrade";
    static constexpr const char* BodyUpgradeKey = "BodyUpgrade";
    static constexpr const char* TransmissionUpgradeKey = "TransmissionUpgrade";
    static constexpr const char* CurrentRimSizeKey = "CurrentRimSize";
    static constexpr const char* CurrentNitroAmountKey = "CurrentNitroAmount";
    static constexpr const char* CurrentColourKey = "CurrentColour";
    static constexpr const char* CurrentTyreKey = "CurrentTyre";
    static constexpr const char* CurrentRimKey = "CurrentRim";
    static constexpr const char* CurrentStockRimKey = "CurrentStockRim";
    static constexpr const char* CurrentRimMaterialKey = "CurrentRimMaterial";

private:
    // Values are looked up by key on every use rather than held, so a record kept across an engine
    // reset (tests) binds afresh instead of pointing at freed values.
    int GetInt(const char* _suffix, int _default) const;
    void SetInt(const char* _suffix, int _default, int _value);
    int GetClamped(const char* _suffix, int _default, int _min, int _max) const;
    int GetStage(const char* _suffix, int _max) const;
    std::string GetString(const char* _suffix, const std::string& _default) const;
    void SetString(const char* _suffix, const std::string& _default, const std::string& _value);
    std::string Key(const char* _suffix) const { return saveString + _suffix; }
    std::string OwnTypeName() const;
};
