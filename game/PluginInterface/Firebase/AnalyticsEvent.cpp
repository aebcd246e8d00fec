/*
 * Builds the records that wait in the analytics queue: the constructors set paramType along with
 * whichever value field fits the argument, and SendQueue later reads paramType to choose the
 * LogEvent overload for the replay.
 */
#include "game/PluginInterface/Firebase/AnalyticsEvent.h"

AnalyticsEvent::AnalyticsEvent(std::string _name, std::string _paramName, std::string _value)
    : name(std::move(_name)), paramName(std::move(_paramName)), paramValueString(std::move(_value)),
      paramType(ParameterType::String)
{
}

AnalyticsEvent::AnalyticsEvent(std::string _name, std::string _paramName, std::int64_t _value)
    : name(std::move(_name)), paramName(std::move(_paramName)), paramValueLong(_value),
      paramType(ParameterType::Long)
{
}

AnalyticsEvent::AnalyticsEvent(std::string _name, std::string _paramName, double _value)
    : name(std::move(_name)), paramName(std::move(_paramName)), paramValueDouble(_value),
      paramType(ParameterType::Double)
{
}

AnalyticsEvent::AnalyticsEvent(std::string _name, std::vector<QMAnalyticsParameter> _parameters)
    : name(std::move(_name)), paramType(ParameterType::Array), parametersArray(std::move(_parameters))
{
}

// Leaves paramName and the value fields at their defaults; ConversionEvent tells the replay to use
// the name alone.
AnalyticsEvent::AnalyticsEvent(std::string _name)
    : name(std::move(_name)), paramType(ParameterType::ConversionEvent)
{
}
