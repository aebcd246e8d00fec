/*
 * Holds one event by value as a tagged record: paramType says which value field counts, and the
 * others stay at their defaults.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/PluginInterface/Firebase/QMAnalyticsParameter.h"

// An event logged before the analytics service was ready, kept until it is.
class AnalyticsEvent
{
public:
    // The numbering differs from QMAnalyticsParameter::ParamValueType, where Long is 1 and Double
    // is 2, so a value of one enum must not be cast to the other.
    enum class ParameterType
    {
        String = 0,
        Double = 1,
        Long = 2,
        Array = 3,
        // An event without parameters.
        ConversionEvent = 4
    };

    AnalyticsEvent(std::string _name, std::string _paramName, std::string _value);
    AnalyticsEvent(std::string _name, std::string _paramName, std::int64_t _value);
    AnalyticsEvent(std::string _name, std::string _paramName, double _value);
    AnalyticsEvent(std::string _name, std::vector<QMAnalyticsParameter> _parameters);
    explicit AnalyticsEvent(std::string _name);

    std::string name;
    std::string paramName;
    std::string paramValueString;
    std::int64_t paramValueLong = 0;
    double paramValueDouble = 0.0;
    ParameterType paramType = ParameterType::ConversionEvent;
    std::vector<QMAnalyticsParameter> parametersArray;
};
