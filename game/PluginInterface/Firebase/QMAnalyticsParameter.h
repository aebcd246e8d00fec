#pragma once
#include <cstdint>
#include <string>

// One named parameter of an analytics event that carries several.
class QMAnalyticsParameter
{
public:
    enum class ParamValueType
    {
        String = 0,
        Long = 1,
        Double = 2
    };

    QMAnalyticsParameter(std::string _name, std::string _value);
    QMAnalyticsParameter(std::string _name, const char* _value);
    QMAnalyticsParameter(std::string _name, std::int64_t _value);
    QMAnalyticsParameter(std::string _name, int _value);
    QMAnalyticsParameter(std::string _name, double _value);

    // The value as text, for the wrapper's diagnostics.
    std::string ValueText() const;

    std::string parameterName;
    std::string parameterValueString;
    std::int64_t parameterValueLong = 0;
    double parameterValueDouble = 0.0;
    ParamValueType valueType = ParamValueType::String;
};
