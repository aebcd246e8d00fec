#pragma once
#include <cstdint>
#include <string>

namespace engine
{

// Where a remote value came from: fetched and activated, the in-app default, or neither (empty).
enum class RemoteConfigSource
{
    Remote,
    Default,
    Static
};

// One remote-configuration value as text, with the service's own conversions. Each conversion is strict
// about the whole text and gives false or 0 when it does not apply.
class RemoteConfigValue
{
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(std::string _text, RemoteConfigSource _source);

    // "1", "true", "t", "yes", "y" and "on", in any case, are true; anything else is false.
    bool BooleanValue() const;
    double DoubleValue() const;
    std::int64_t LongValue() const;
    const std::string& StringValue() const { return text; }
    RemoteConfigSource Source() const { return source; }

private:
    std::string text;
    RemoteConfigSource source = RemoteConfigSource::Static;
};

} // namespace engine
