#include "engine/testing/StandardCommands.h"

#include <charconv>
#include <cxxabi.h>
#include <cstdlib>
#include <ostream>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reflect/JsonWriter.h"
#include "engine/reflect/ReferenceNamer.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/RectTransform.h"

namespace engine
{
namespace
{
using Args = std::vector<std::string>;

std::vector<StandardCommands::Printer>& Printers()
{
    static std::vector<StandardCommands::Printer> p;
    return p;
}

bool ParseInt(const std::string& _s, long long& _out)
{
    auto [ptr, ec] = std::from_chars(_s.data(), _s.data() + _s.size(), _out);
    return ec == std::errc() && ptr == _s.data() + _s.size();
}

bool ParseDouble(const std::string& _s, double& _out)
{
    auto [ptr, ec] = std::from_chars(_s.data(), _s.data() + _s.size(), _out);
    return ec == std::errc() && ptr == _s.data() + _s.size();
}

// "+1h30m", "-2d", "+90s": a signed sum of days, hours, minutes and seconds.
bool ParseOffset(const std::string& _s, TimeSpan& _out)
{
    if (_s.size() < 3 || (_s[0] != '+' && _s[0] != '-'))
        return false;
    long long seconds = 0;
    std::size_t i = 1;
    while (i < _s.size())
    {
        std::size_t j = i;
        while (j < _s.size() && _s[j] >= '0' && _s[j] <= '9')
            ++j;
        if (j == i || j == _s.size())
            return false;
        long long n = 0;
        if (!ParseInt(_s.substr(i, j - i), n))
            return false;
        switch (_s[j])
        {
        case 'd': seconds += n * 86400; break;
        case 'h': seconds += n * 3600; break;
        case 'm': seconds += n * 60; break;
        case 's': seconds += n; break;
        default: return false;
        }
        i = j + 1;
    }
    _out = TimeSpan::FromSeconds(static_cast<double>(_s[0] == '-' ? -seconds : seconds));
    return true;
}

// "2025-01-01T12:00:00Z" (UTC; the Z may be left out).
bool ParseIsoUtc(const std::string& _s, DateTime& _out)
{
    int y, mo, d, h, mi, se;
    char z = 0;
    int n = std::sscanf(_s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &z);
    if (n < 6 || (n == 7 && z != 'Z'))
        return false;
    if (mo < 1 || mo > 12 || d < 1 || d > DateTime::DaysInMonth(y, mo) || h > 23 || mi > 59 || se > 59)
        return false;
    _out = DateTime(y, mo, d, h, mi, se, DateTimeKind::Utc);
    return true;
}

void PrintTree(GameObject* _go, int _depth, std::ostream& _out)
{
    if (!_go->activeSelf())
        return;
    _out << std::string(static_cast<std::size_t>(_depth) * 2, ' ') << StandardCommands::Describe(_go) << "\n";
    for (Transform* child : _go->transform()->children())
        if (!child->gameObject()->IsDestroyed())
            PrintTree(child->gameObject(), _depth + 1, _out);
}

std::string ComponentName(Component& _component)
{
    std::string_view registered = TypeRegistry::TypeNameOf(_component);
    return registered.empty() ? StandardCommands::TypeName(&_component, typeid(_component)) : std::string(registered);
}

// References printed as the data writes them, by the path of the object from its root.
class PathNamer : public ReferenceNamer
{
public:
    void NameObject(GameObject& _object, nlohmann::json& _out) override { _out = _object.Path(); }
    void NameComponent(Component& _component, nlohmann::json& _out) override
    {
        _out = {{"object", _component.gameObject()->Path()}, {"component", ComponentName(_component)}};
    }
};

// One line per component: its type and its fields as its Reflect names them, in the data's JSON
// form. A rectangle also gives where it is on the screen.
void PrintFields(GameObject* _go, std::ostream& _out)
{
    CanvasUpdater::Run();
    PathNamer namer;
    for (auto& c : _go->components())
    {
        if (c->IsDestroyed())
            continue;
        nlohmann::json fields = nlohmann::json::object();
        JsonWriter writer(fields, &namer);
        c->Reflect(writer);
        if (auto* rect = dynamic_cast<RectTransform*>(c.get()))
        {
            Rect r = rect->worldRect();
            fields["screenRect"] = {r.x, r.y, r.width, r.height};
        }
        _out << "  " << ComponentName(*c) << " " << fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    }
}

std::string Escape(const std::string& _s)
{
    std::string out;
    for (char c : _s)
    {
        if (c == '\n')
            out += "\\n";
        else
            out.push_back(c);
    }
    return out;
}
} // namespace

std::string StandardCommands::TypeName(const void*, const std::type_info& _type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(_type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : _type.name();
    std::free(demangled);
    if (auto pos = name.rfind("::"); pos != std::string::npos)
        name = name.substr(pos + 2);
    return name;
}

std::string StandardCommands::Describe(GameObject* _object)
{
    std::string line = _object->name + " [";
    bool first = true;
    for (auto& c : _object->components())
    {
        if (c->IsDestroyed())
            continue;
        line += (first ? "" : ", ") + TypeName(c.get(), typeid(*c));
        first = false;
    }
    return line + "]";
}

void StandardCommands::AddPrinter(Printer _printer) { Printers().push_back(std::move(_printer)); }

void StandardCommands::AddTo(ScriptRunner& _runner)
{
    _runner.Add("frames", "frames N", [](const Args& _a, std::ostream& _out, std::string& _err) {
        long long n = 0;
        if (_a.size() != 1 || !ParseInt(_a[0], n) || n < 0)
        {
            _err = "frames takes one whole number, not '" + (_a.empty() ? std::string() : _a[0]) + "'";
            return false;
        }
        HeadlessBackend::RunFrames(static_cast<int>(n));
        _out << "frame " << Time::frameCount() << " time " << Time::time() << "\n";
        return true;
    });
    _runner.Add("seconds", "seconds S", [](const Args& _a, std::ostream& _out, std::string& _err) {
        double s = 0;
        if (_a.size() != 1 || !ParseDouble(_a[0], s) || s < 0)
        {
            _err = "seconds takes one number of seconds";
            return false;
        }
        int n = HeadlessBackend::RunSeconds(s);
        _out << "ran " << n << " frames, frame " << Time::frameCount() << " time " << Time::time() << "\n";
        return true;
    });
    _runner.Add("clock", "clock +1h30m | clock 2025-01-01T12:00:00Z", [](const Args& _a, std::ostream& _out,
                                                                           std::string& _err) {
        if (_a.size() != 1)
        {
            _err = "clock takes one offset (+1h30m) or one UTC time (2025-01-01T12:00:00Z)";
            return false;
        }
        TimeSpan offset;
        DateTime at;
        if (ParseOffset(_a[0], offset))
        {
            if (!Clock::IsManual())
                Clock::Set(Clock::UtcNow());
            Clock::Advance(offset);
        }
        else if (ParseIsoUtc(_a[0], at))
        {
            Clock::Set(at);
        }
        else
        {
            _err = "bad clock value '" + _a[0] + "'";
            return false;
        }
        _out << "clock " << TextFormat::FormatDate(Clock::UtcNow(), "yyyy-MM-ddTHH:mm:ssZ") << "\n";
        return true;
    });
    _runner.Add("focus", "focus lost|gained", [](const Args& _a, std::ostream& _out, std::string& _err) {
        if (_a.size() != 1 || (_a[0] != "lost" && _a[0] != "gained"))
        {
            _err = "focus takes 'lost' or 'gained'";
            return false;
        }
        Engine::SendApplicationFocus(_a[0] == "gained");
        _out << "focus " << _a[0] << "\n";
        return true;
    });
    _runner.Add("pause", "pause", [](const Args&, std::ostream& _out, std::string&) {
        Engine::SendApplicationPause(true);
        _out << "paused\n";
        return true;
    });
    _runner.Add("resume", "resume", [](const Args&, std::ostream& _out, std::string&) {
        Engine::SendApplicationPause(false);
        _out << "resumed\n";
        return true;
    });
    _runner.Add("tree", "tree [PATH]", [](const Args& _a, std::ostream& _out, std::string& _err) {
        if (_a.empty())
        {
            for (GameObject* root : Engine::RootObjects())
                PrintTree(root, 0, _out);
            return true;
        }
        GameObject* go = GameObject::Find(_a[0]);
        if (!go)
        {
            _err = "no active object at '" + _a[0] + "'";
            return false;
        }
        PrintTree(go, 0, _out);
        return true;
    });
    _runner.Add("print", "print PATH", [](const Args& _a, std::ostream& _out, std::string& _err) {
        if (_a.size() != 1)
            return false;
        GameObject* go = GameObject::Find(_a[0]);
        if (!go)
        {
            _err = "no active object at '" + _a[0] + "'";
            return false;
        }
        for (auto& printer : Printers())
            if (auto text = printer(go))
            {
                _out << Escape(*text) << "\n";
                return true;
            }
        _out << Describe(go) << "\n";
        PrintFields(go, _out);
        return true;
    });
    _runner.Add("log", "log", [](const Args&, std::ostream& _out, std::string&) {
        for (const LogEntry& e : Debug::History())
            _out << Debug::LevelName(e.level) << ": " << e.message << "\n";
        return true;
    });
    _runner.Add("prefs", "prefs | prefs set KEY int|float|string VALUE | prefs commit",
                [](const Args& _a, std::ostream& _out, std::string& _err) {
                    if (_a.empty())
                    {
                        _out << PreferenceStore::ToJson() << "\n";
                        return true;
                    }
                    if (_a[0] == "commit" && _a.size() == 1)
                    {
                        PreferenceStore::Save();
                        _out << "committed\n";
                        return true;
                    }
                    if (_a[0] == "set" && _a.size() == 4)
                    {
                        if (!PreferenceStore::SetFromText(_a[1], _a[2], _a[3], _err))
                            return false;
                        _out << "set " << _a[1] << "\n";
                        return true;
                    }
                    return false;
                });
    TestHost::AddCommands(_runner);
}

} // namespace engine
