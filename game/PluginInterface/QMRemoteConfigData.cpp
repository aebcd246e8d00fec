/*
 * Turns remote configuration texts into checked game settings. The getters go through GetValue,
 * which asks the wrapper's reader once that has a DataInstance and otherwise reads the built-in
 * default of the same key. The car, rev-time and age settings are read anew on each call, while
 * the popup's type and cost are parsed together on first need and kept until ReloadData or
 * ResetStatics clears their flag.
 */
#include "game/PluginInterface/QMRemoteConfigData.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonBounds.h"
#include "engine/core/TextFormat.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/PluginInterface/Firebase/QMFirebaseRemoteConfig.h"
#include "game/PluginInterface/RemoteConfigDataFile.h"

bool QMRemoteConfigData::loadedNitroPopupData = false;
RefillButtonType QMRemoteConfigData::_nitroPopupRefillType = RefillButtonType::Advert;
int QMRemoteConfigData::_nitroPopupRefillCost = 0;

namespace
{
const engine::ComponentRegistration<QMRemoteConfigData> registration("QMRemoteConfigData");

QMRemoteConfigData* instance = nullptr;

// The initialiser is run for its side effect: it registers the reset that drops the instance
// pointer and the popup cache.
const bool resetHooked = []
{
    engine::Engine::AddResetHook([] { QMRemoteConfigData::ResetStatics(); });
    return true;
}();

// Strips quotation marks as well as white space from both ends and leaves inner ones alone; a text
// made of nothing else gives an empty string.
std::string Trim(const std::string& _text)
{
    const auto begin = _text.find_first_not_of(" \t\r\n\"");
    if (begin == std::string::npos)
        return {};
    const auto end = _text.find_last_not_of(" \t\r\n\"");
    return _text.substr(begin, end - begin + 1);
}

// The service's text reaches us with its quotation marks removed ({type:Cash,cost:5}), so beside strict
// JSON this reads a flat object of bare names and values.
bool ReadFlatObject(const std::string& _text, std::map<std::string, std::string>& _members)
{
    nlohmann::json json;
    std::string error;
    if (engine::JsonBounds::Parse(_text, json, error))
    {
        if (!json.is_object())
            return false;
        // Values that are not strings are dumped to text, so {"cost":5} and {cost:5} both give
        // "5".
        for (const auto& [name, value] : json.items())
            _members[name] = value.is_string() ? value.get<std::string>() : value.dump();
        return true;
    }
    // Text nested too deeply is refused here instead of falling through to the bare-name reader
    // below.
    if (error == engine::JsonBounds::TooDeep())
    {
        engine::Debug::LogError("QMRemoteConfigData: a remote value is " + error + "; it is not read");
        return false;
    }
    const std::string body = Trim(_text);
    if (body.size() < 2 || body.front() != '{' || body.back() != '}')
        return false;
    // For {type:Cash,cost:5} the first pass takes positions 1 to 9, "type:Cash"; the second starts
    // after the comma, at 11, and stops before the brace at 17, giving "cost:5".
    std::string::size_type start = 1;
    while (start < body.size() - 1)
    {
        auto end = body.find(',', start);
        if (end == std::string::npos || end > body.size() - 1)
            end = body.size() - 1;
        const std::string member = body.substr(start, end - start);
        const auto colon = member.find(':');
        // A piece without a colon is skipped, and a repeated name keeps its last value.
        if (colon != std::string::npos)
            _members[Trim(member.substr(0, colon))] = Trim(member.substr(colon + 1));
        start = end + 1;
    }
    return true;
}
} // namespace

QMRemoteConfigData& QMRemoteConfigData::Instance()
{
    if (instance == nullptr)
    {
        engine::GameObject* holder = engine::GameObject::Create("QMRemoteConfigData");
        engine::DontDestroyOnLoad(holder);
        instance = holder->AddComponent<QMRemoteConfigData>();
        // Fills the keys now if adding the component has not yet run Awake; GetValue looks them up
        // with at(), which throws on a missing key.
        if (instance->configKeys.empty())
            instance->Awake();
    }
    return *instance;
}

void QMRemoteConfigData::Awake()
{
    instance = this;
    // These names must match those in ConfigDefaults, because GetValue finds a default by them; a
    // name without a default reads as an empty RemoteConfigDataFile.
    configKeys = {{static_cast<int>(RemoteConfigType::NitroRefillPopup), "NitroRefillPopup"},
                  {static_cast<int>(RemoteConfigType::AgeSelect), "AgeSelect"},
                  {static_cast<int>(RemoteConfigType::TutorialCar), "StartingCar"},
                  {static_cast<int>(RemoteConfigType::TutorialRevTimer), "RevTimerHold"}};
}

std::map<std::string, std::string> QMRemoteConfigData::ConfigDefaults() const
{
    return {{"NitroRefillPopup", "{\"type\":\"Advert\",\"cost\":0}"},
            {"AgeSelect", "1"},
            {"StartingCar", "1"},
            {"RevTimerHold", "1"}};
}

void QMRemoteConfigData::ReloadData()
{
    // Only the popup settings are cached here, so clearing their flag is enough; they are parsed
    // again at the next read.
    loadedNitroPopupData = false;
}

void QMRemoteConfigData::ResetStatics()
{
    instance = nullptr;
    loadedNitroPopupData = false;
    _nitroPopupRefillType = RefillButtonType::Advert;
    _nitroPopupRefillCost = 0;
}

RemoteConfigDataFile QMRemoteConfigData::GetValue(RemoteConfigType _type)
{
    const QMRemoteConfigData& data = Instance();
    const auto& reader = QMFirebaseManager::RemoteConfig();
    if (reader.DataInstance != nullptr)
        return reader.GetValue(static_cast<int>(_type));
    // Before the wrapper was created: the built-in default.
    const std::map<std::string, std::string> defaults = data.ConfigDefaults();
    const auto value = defaults.find(data.configKeys.at(static_cast<int>(_type)));
    return value != defaults.end() ? QMFirebaseInterface::QMFirebaseRemoteConfig::FromDefault(value->second)
                                   : RemoteConfigDataFile{};
}

int QMRemoteConfigData::TutorialCar()
{
    const std::int64_t starting = GetValue(RemoteConfigType::TutorialCar).LongValue;
    // The setting counts cars from 1, so 3 gives index 2, while 0, which is also what text that is
    // not a number leaves, gives the first car. The upper limit is tested in 64 bits so that the
    // cast below keeps the value.
    if (starting < 1 || starting > std::numeric_limits<int>::max())
    {
        engine::Debug::LogWarning("QMRemoteConfigData: StartingCar out of range, the first car is used");
        return 0;
    }
    return static_cast<int>(starting - 1);
}

int QMRemoteConfigData::TutorialCarIndex(int _count)
{
    const int index = TutorialCar();
    // With _count 3, index 2 is kept and 3 becomes 0. An empty list also gives 0, so the caller
    // needs at least one car before indexing.
    return index < _count ? index : 0;
}

float QMRemoteConfigData::TutorialRevTime()
{
    const double seconds = GetValue(RemoteConfigType::TutorialRevTimer).DoubleValue;
    // NaN compares false with both limits, so only the finite test rejects it; exactly 10 is
    // accepted and 0 is not.
    if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > MaxTutorialRevTime)
    {
        engine::Debug::LogWarning("QMRemoteConfigData: RevTimerHold out of range, 1 s is used");
        return DefaultTutorialRevTime;
    }
    return static_cast<float>(seconds);
}

int QMRemoteConfigData::AgeSelectType()
{
    const std::int64_t value = GetValue(RemoteConfigType::AgeSelect).LongValue;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(value);
}

void QMRemoteConfigData::LoadNitroPopupData()
{
    // Set before the text is read, so a malformed one is parsed and logged once and not at each
    // popup read.
    loadedNitroPopupData = true;
    const std::string text = GetValue(RemoteConfigType::NitroRefillPopup).StringValue;
    if (text.empty())
    {
        _nitroPopupRefillType = RefillButtonType::Advert;
        return;
    }
    std::map<std::string, std::string> members;
    if (!ReadFlatObject(text, members))
        engine::Debug::LogWarning("QMRemoteConfigData: NitroRefillPopup is not an object: " + text);
    const auto type = members.find("type");
    const std::string typeText =
        engine::TextFormat::ToLowerInvariant(type != members.end() ? type->second : "Advert");
    // Letter case does not matter, and a missing or unknown type falls back to Advert.
    _nitroPopupRefillType = typeText == "cash"   ? RefillButtonType::Cash
                            : typeText == "gold" ? RefillButtonType::Gold
                                                 : RefillButtonType::Advert;
    int cost = 0;
    const auto costText = members.find("cost");
    // A cost that does not parse as an int, such as "abc", becomes 0, and a negative one is raised
    // to 0 below.
    if (costText != members.end() && !engine::TextFormat::TryParseInt(costText->second, cost))
        cost = 0;
    _nitroPopupRefillCost = cost < 0 ? 0 : cost;
}

RefillButtonType QMRemoteConfigData::NitroPopupRefillType()
{
    if (!loadedNitroPopupData)
        LoadNitroPopupData();
    return _nitroPopupRefillType;
}

int QMRemoteConfigData::NitroPopupRefillCost()
{
    if (!loadedNitroPopupData)
        LoadNitroPopupData();
    return _nitroPopupRefillCost;
}
