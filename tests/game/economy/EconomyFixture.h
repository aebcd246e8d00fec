#pragma once
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/TimeSpan.h"
#include "engine/testing/TestHost.h"

// A clean engine with the wall clock under the test's control, and the local time zone chosen per test.
class EconomyFixture
{
public:
    explicit EconomyFixture(const char* _timeZone = "UTC")
    {
        const char* old = std::getenv("TZ");
        oldZone = old != nullptr ? old : "";
        hadZone = old != nullptr;
        SetZone(_timeZone);
        host.SetClock(engine::DateTime(2024, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc));
    }
    ~EconomyFixture()
    {
        if (hadZone)
            setenv("TZ", oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    static void SetZone(const char* _zone)
    {
        setenv("TZ", _zone, 1);
        tzset();
    }

    // Wall clock and game time move together, a second at a time.
    void Pass(double _seconds)
    {
        for (int i = 0; i < static_cast<int>(_seconds); ++i)
        {
            host.AdvanceClock(engine::TimeSpan::FromSeconds(1));
            host.Seconds(1.0);
        }
    }

    template <class T> T* Spawn(const char* _name)
    {
        engine::GameObject* object = engine::GameObject::Create(_name);
        return object->AddComponent<T>();
    }

    static engine::DateTime Utc(int _hour, int _minute, int _second = 0, int _day = 5)
    {
        return engine::DateTime(2024, 3, _day, _hour, _minute, _second, engine::DateTimeKind::Utc);
    }

    engine::TestHost host;

private:
    std::string oldZone;
    bool hadZone = false;
};
