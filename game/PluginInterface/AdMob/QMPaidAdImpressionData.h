#pragma once
#include <cstdint>
#include <string>

// The revenue the advertising service reports for one shown advert.
struct QMPaidAdImpressionData
{
    int precision = 0;
    std::int64_t valueMicros = 0;
    double value = 0.0; // valueMicros / 1,000,000
    std::string currency;
    std::string adUnitId;
    std::string adSource;
};
