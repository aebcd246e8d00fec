/*
 * Stores a parameter as a name, one filled value field and the valueType that says which field to
 * read, both for sending and for ValueText.
 */
#include "game/PluginInterface/Firebase/QMAnalyticsParameter.h"

#include "engine/core/TextFormat.h"

QMAnalyticsParameter::QMAnalyticsParameter(std::string _name, std::string _value)
    : parameterName(std::move(_name)), parameterValueString(std::move(_value)),
      valueType(ParamValueType::String)
{
}

// A null pointer becomes an empty text here, since building a std::string from null is undefined.
QMAnalyticsParameter::QMAnalyticsParameter(std::string _name, const char* _value)
    : QMAnalyticsParameter(std::move(_name), std::string(_value ? _value : ""))
{
}

QMAnalyticsParameter::QMAnalyticsParameter(std::string _name, std::int64_t _value)
    : parameterName(std::move(_name)), parameterValueLong(_value), valueType(ParamValueType::Long)
{
}

// Without this overload an int argument would be ambiguous between the 64-bit and the double
// constructor.
QMAnalyticsParameter::QMAnalyticsParameter(std::string _name, int _value)
    : QMAnalyticsParameter(std::move(_name), static_cast<std::int64_t>(_value))
{
}

QMAnalyticsParameter::QMAnalyticsParameter(std::string _name, double _value)
    : parameterName(std::move(_name)), parameterValueDouble(_value), valueType(ParamValueType::Double)
{
}

std::string QMAnalyticsParameter::ValueText() const
{
    switch (valueType)
    {
    case ParamValueType::Long:
        return engine::TextFormat::IntToString(parameterValueLong);
    case ParamValueType::Double:
        return engine::TextFormat::DoubleToString(parameterValueDouble);
    case ParamValueType::String:
        break;
    }
    // Reached by String, and by a valueType outside the enum as well.
    return parameterValueString;
}
