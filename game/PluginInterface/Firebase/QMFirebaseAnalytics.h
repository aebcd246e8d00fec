#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/PluginInterface/Firebase/AnalyticsEvent.h"
#include "game/PluginInterface/Firebase/QMAnalyticsParameter.h"
#include "game/PluginInterface/Firebase/QMFirebaseInterface.h"

// Every gameplay event and page view goes through here. Events logged before the service is ready wait
// in a queue and go out first, in order, once it is; page views before that are dropped.
class QMFirebaseInterface::QMFirebaseAnalytics
{
public:
    // Past this many waiting events the oldest is dropped, so a service that never starts cannot make
    // the queue grow for the whole run.
    static constexpr std::size_t MaxQueuedEvents = 1000;

    void LogEvent(const std::string& _name, const std::string& _paramName, const std::string& _value);
    void LogEvent(const std::string& _name, const std::string& _paramName, const char* _value);
    void LogEvent(const std::string& _name, const std::string& _paramName, std::int64_t _value);
    void LogEvent(const std::string& _name, const std::string& _paramName, int _value);
    void LogEvent(const std::string& _name, const std::string& _paramName, double _value);
    void LogEvent(const std::string& _name, const std::vector<QMAnalyticsParameter>& _parameters);
    void LogEvent(const std::string& _name);

    void LogPageView(const std::string& _pageName);
    void LogPaidAdImpression(const std::string& _adSource, const std::string& _adUnitId,
                             const std::string& _currency, double _value, std::int64_t _valueMicros,
                             int _precision);

    // Sends the queue, then the device-information event when the settings ask for it.
    void Start();

    const std::deque<AnalyticsEvent>& Queue() const { return queue; }

private:
    void Enqueue(AnalyticsEvent _event);
    void SendQueue();
    void DeviceInfoEvent();

    std::deque<AnalyticsEvent> queue;
    bool dropWarned = false;
};
