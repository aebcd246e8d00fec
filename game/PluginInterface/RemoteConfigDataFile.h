#pragma once
#include <cstdint>
#include <string>

// One remote value as every kind the game reads; a conversion that does not apply leaves false or 0.
class RemoteConfigDataFile
{
public:
    bool BooleanValue = false;
    double DoubleValue = 0.0;
    std::int64_t LongValue = 0;
    std::string StringValue;
};
