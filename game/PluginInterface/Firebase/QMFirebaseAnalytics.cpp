/*
 * Sends events to the analytics service, or holds them until it is ready. The LogEvent overloads
 * share one path: while ServiceReady is false the event goes through Enqueue into a bounded queue,
 * otherwise it goes straight to the service and a verbose line is written. Start, run during
 * set-up, has SendQueue replay the queue through those same overloads and may then log the device
 * event. The date of that event is kept in the preference store, so the 30-day wait holds across
 * runs.
 */
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"

#include <array>

#include "engine/core/CultureInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/core/TextFormat.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/AnalyticsService.h"
#include "game/PluginInterface/Firebase/QMFirebaseData.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"

using engine::AnalyticsService;
using engine::TextFormat;

namespace
{
// Asks for the instance directly, because QMFirebaseManager::SetUp() would create the persistent
// object just to answer the question.
bool ServiceReady()
{
    QMFirebaseInterface* wrapper = QMFirebaseInterface::Instance();
    return wrapper && wrapper->SetUp();
}

std::string Invariant(double _value)
{
    return TextFormat::DoubleToString(_value);
}

void QueueingLog(const std::string& _name)
{
    QMFirebaseManager::VerboseLog("QMFirebaseManager: Analytics: Not set up. Queueing event [" + _name + "]");
}

void EventLog(const std::string& _name, const std::string& _parameter, const std::string& _value)
{
    QMFirebaseManager::VerboseLog("QMFirebaseManager:: Analytics: LogEvent('" + _name + "', '" + _parameter +
                                  "', '" + _value + "')");
}

// "day:month:year"; a missing entry is 1 January of year 1, an empty or unreadable number 1. A text
// that makes no date counts as never, so the event is due.
engine::DateTime LastHardwareEvent()
{
    const std::string text = engine::PreferenceStore::GetString(QMFirebaseManager::LastHardwareEventKey, "");
    std::array<int, 3> parts = {1, 1, 1};
    if (!text.empty())
    {
        std::size_t start = 0;
        // "5:3:2024" is cut at its colons into 5, 3 and 2024. "5:3" ends the loop after the month
        // and leaves the year at 1; anything after a third colon is ignored. start never passes
        // the end of the text, so substr cannot throw: after "5:" it yields an empty part, which
        // counts as 1.
        for (std::size_t i = 0; i < parts.size(); ++i)
        {
            std::size_t colon = text.find(':', start);
            std::string_view part = std::string_view(text).substr(
                start, colon == std::string::npos ? std::string::npos : colon - start);
            int value = 0;
            parts[i] = TextFormat::TryParseInt(part, value) ? value : 1;
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
    }
    const int day = parts[0], month = parts[1], year = parts[2];
    // The order matters: year and month are checked first, so DaysInMonth is only asked about a
    // real month. "31:2:2024" fails on the last test, as that February has 29 days.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > engine::DateTime::DaysInMonth(year, month))
    {
        engine::Debug::LogWarning("QMFirebaseManager:: Analytics: \"" + text + "\" under \"" +
                                  QMFirebaseManager::LastHardwareEventKey +
                                  "\" is not a date; counted as never");
        return engine::DateTime::MinValue();
    }
    return engine::DateTime(year, month, day);
}
} // namespace

// While the service is not ready the event is copied into the queue, so the caller's strings need
// not outlive the call.
void QMFirebaseInterface::QMFirebaseAnalytics::LogEvent(const std::string& _name,
                                                        const std::string& _paramName,
                                                        const std::string& _value)
{
    if (!ServiceReady())
    {
        QueueingLog(_name);
        Enqueue(AnalyticsEvent(_name, _paramName, _value));
        return;
    }
    AnalyticsService::Instance().LogEvent(_name, _paramName, _value);
    EventLog(_name, _paramName, _value);
}

// Turns null into an empty text before forwarding; the string overload then does the readiness
// check and the queueing.
void QMFirebaseInterface::QMFirebaseAnalytics::LogEvent(const std::string& _name,
                                                        const std::string& _paramName, const char* _value)
{
    LogEvent(_name, _paramName, std::string(_value ? _value : ""));
}

void QMFirebaseInterface::QMFirebaseAnalytics::LogEvent(const std::string& _name,
                                                        const std::string& _paramName, std::int64_t _value)
{
    if (!ServiceReady())
    {
        QueueingLog(_name);
        Enqueue(AnalyticsEvent(_name, _paramName, _value));
        return;
    }
    AnalyticsService::Instance().LogEvent(_name, _paramName, _value);
    EventLog(_name, _paramName, TextFormat::IntToString(_value));
}

// Keeps int arguments from being ambiguous between the 64-bit and double overloads.
void QMFirebaseInterface::QMFirebaseAnalytics::LogEvent(const std::string& _name,
                                                        const std::string& _paramName, int _value)
{
    LogEvent(_name, _paramName, static_cast<std::int64_t>(_value));
}

void QMFirebaseInterface::QMFirebaseAnalytics::LogEvent(const std::string& _name,
                                                        const std::string& _paramName, double _value)
{
    if (!ServiceReady())
    {
        QueueingLog(_name);
        Enqueue(AnalyticsEvent(_name, _paramName, _value));
        return;
    }
    AnalyticsService::Instance().LogEvent(_name, _paramName, _value);
    EventLog(_name, _paramName, Invariant(_value));
}

// The list is queued whole and converted only when it is sent, so a replayed event takes the same
// path as a direct one.
void QMFirebaseInterface::QMFirebaseAnalytics::LogEvent(const std::string& _name,
                                                        const std::vector<QMAnalyticsParameter>& _parameters)
{
    if (!ServiceReady())
    {
        QueueingLog(_name);
        Enqueue(AnalyticsEvent(_name, _parameters));
        return;
    }
    std::vector<engine::AnalyticsParameter> converted;
    converted.reserve(_parameters.size());
    std::string lines;
    for (const QMAnalyticsParameter& parameter : _parameters)
    {
        // Only the field named by valueType is passed on, so the service receives a number as a
        // number and not as text; String falls under default.
        switch (parameter.valueType)
        {
        case QMAnalyticsParameter::ParamValueType::Double:
            converted.push_back({parameter.parameterName, parameter.parameterValueDouble});
            break;
        case QMAnalyticsParameter::ParamValueType::Long:
            converted.push_back({parameter.parameterName, parameter.parameterValueLong});
            break;
        default:
            converted.push_back({parameter.parameterName, parameter.parameterValueString});
            break;
        }
        // A Long parameter "precision" of 3 adds the line { 'precision', '3' }.
        lines += "\n{ '" + parameter.parameterName + "', '" + parameter.ValueText() + "' }";
    }
    // converted is given up here; the log line below needs only the text gathered in the loop.
    AnalyticsService::Instance().LogEvent(_name, std::move(converted));
    QMFirebaseManager::VerboseLog("QMFirebaseManager:: Analytics: LogEvent('" + _name +
                                  "') PARAMETERS:" + lines);
}

void QMFirebaseInterface::QMFirebaseAnalytics::LogEvent(const std::string& _name)
{
    if (!ServiceReady())
    {
        QueueingLog(_name);
        Enqueue(AnalyticsEvent(_name));
        return;
    }
    AnalyticsService::Instance().LogEvent(_name);
    QMFirebaseManager::VerboseLog("QMFirebaseManager:: Analytics: LogEvent('" + _name + "')");
}

void QMFirebaseInterface::QMFirebaseAnalytics::LogPageView(const std::string& _pageName)
{
    // AnalyticsEvent has no type for a page view, so there is nothing to queue it as.
    if (!ServiceReady())
        return;
    AnalyticsService::Instance().LogScreenView(_pageName);
    QMFirebaseManager::VerboseLog("QMFirebaseManager:: Analytics: LogPageView('" + _pageName + "')");
}

void QMFirebaseInterface::QMFirebaseAnalytics::LogPaidAdImpression(const std::string& _adSource,
                                                                   const std::string& _adUnitId,
                                                                   const std::string& _currency,
                                                                   double _value, std::int64_t _valueMicros,
                                                                   int _precision)
{
    // Going through the list overload means an impression that comes early is queued like other
    // events. _value and _valueMicros are sent as given and neither is derived from the other, so
    // the caller must keep them in agreement.
    LogEvent("paid_ad_impression",
             std::vector<QMAnalyticsParameter>{
                 QMAnalyticsParameter("valuemicros", _valueMicros),
                 QMAnalyticsParameter("value", _value),
                 QMAnalyticsParameter("currency", _currency),
                 QMAnalyticsParameter("precision", static_cast<std::int64_t>(_precision)),
                 QMAnalyticsParameter("adunitid", _adUnitId),
                 QMAnalyticsParameter("network", _adSource),
             });
}

void QMFirebaseInterface::QMFirebaseAnalytics::Start()
{
    QMFirebaseManager::VerboseLog("QMFirebaseManager:: Analytics: Create");
    // The waiting events go out before the device event, which keeps them in the order they were
    // logged.
    SendQueue();
    if (QMFirebaseData::Load().triggerHardwareEvent)
        DeviceInfoEvent();
}

void QMFirebaseInterface::QMFirebaseAnalytics::Enqueue(AnalyticsEvent _event)
{
    // With 1000 events waiting, the next one pushes out the first and takes the last place, so the
    // size stays at 1000 and the order is kept.
    if (queue.size() >= MaxQueuedEvents)
    {
        queue.pop_front();
        // dropWarned is not cleared again, so a long wait gives one warning and not one for each
        // lost event.
        if (!dropWarned)
            engine::Debug::LogWarning(
                "QMFirebaseManager:: Analytics: service not set up; the oldest waiting events "
                "are being dropped");
        dropWarned = true;
    }
    queue.push_back(std::move(_event));
}

// The service must be ready before this runs. LogEvent checks again and would otherwise put each
// event back at the end of the queue, and the loop would not finish.
void QMFirebaseInterface::QMFirebaseAnalytics::SendQueue()
{
    while (!queue.empty())
    {
        // Moved out before the replay, so the references handed to LogEvent point at this local
        // and not into the queue.
        AnalyticsEvent event = std::move(queue.front());
        queue.pop_front();
        switch (event.paramType)
        {
        case AnalyticsEvent::ParameterType::Double:
            LogEvent(event.name, event.paramName, event.paramValueDouble);
            break;
        case AnalyticsEvent::ParameterType::Long:
            LogEvent(event.name, event.paramName, event.paramValueLong);
            break;
        case AnalyticsEvent::ParameterType::Array:
            LogEvent(event.name, event.parametersArray);
            break;
        case AnalyticsEvent::ParameterType::ConversionEvent:
            LogEvent(event.name);
            break;
        default:
            LogEvent(event.name, event.paramName, event.paramValueString);
            break;
        }
    }
}

void QMFirebaseInterface::QMFirebaseAnalytics::DeviceInfoEvent()
{
    const engine::DateTime today = engine::DateTime::Today();
    // An event stored on 1 March gives 31 March: on the 30th that is still ahead and nothing is
    // sent, on the 31st it no longer is and the event goes out. A stored date in the future, as
    // after the clock was set back, also holds the event back.
    if (LastHardwareEvent().AddDays(30) > today)
        return;
    LogEvent("DeviceInfo",
             std::vector<QMAnalyticsParameter>{
                 QMAnalyticsParameter("item_category", engine::SystemInfo::processorType()),
                 QMAnalyticsParameter("item_category2", engine::SystemInfo::graphicsDeviceName()),
                 QMAnalyticsParameter("item_category3",
                                      static_cast<std::int64_t>(engine::SystemInfo::systemMemorySize())),
                 QMAnalyticsParameter("item_category4",
                                      TextFormat::Format(engine::CultureInfo::InvariantCulture(), "{0}x{1}",
                                                         engine::Screen::width(), engine::Screen::height())),
             });
    // Day, month, year with colons is the order LastHardwareEvent reads back, so the two must
    // change together. The invariant culture keeps the text independent of the player's language.
    engine::PreferenceStore::SetString(QMFirebaseManager::LastHardwareEventKey,
                                       TextFormat::Format(engine::CultureInfo::InvariantCulture(),
                                                          "{0}:{1}:{2}", today.Day(), today.Month(),
                                                          today.Year()));
}
