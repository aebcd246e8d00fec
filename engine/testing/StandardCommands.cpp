/*
 * Registers the script commands that drive the engine and show its state, with the parsing and
 * printing they need. Handlers turn their words into values, refuse bad ones with a reason, act
 * through the engine's static classes and answer on the output stream. The printers and the
 * shooter are process-wide statics, so they are installed apart from any runner and shared by all
 * of them. AddTo ends by letting TestHost add its own commands.
 */
#include "engine/testing/StandardCommands.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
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

// A static inside the function is built on first use, so AddPrinter works even from another file's
// static initializer.
std::vector<StandardCommands::Printer>& Printers()
{
    static std::vector<StandardCommands::Printer> p;
    return p;
}

// Empty until SetShooter installs one, which the shot command checks for.
StandardCommands::Shooter& TheShooter()
{
    static StandardCommands::Shooter s;
    return s;
}

// The whole text must be the number: "12x" stops at the x and fails. Empty text and "+5" fail as
// well, since from_chars takes no leading plus, and a value too large for the type comes back as
// an error code.
bool ParseInt(const std::string& _s, long long& _out)
{
    auto [ptr, ec] = std::from_chars(_s.data(), _s.data() + _s.size(), _out);
    return ec == std::errc() && ptr == _s.data() + _s.size();
}

// A finite number (from_chars also takes "nan" and "inf", which are not a length of time).
bool ParseDouble(const std::string& _s, double& _out)
{
    auto [ptr, ec] = std::from_chars(_s.data(), _s.data() + _s.size(), _out);
    return ec == std::errc() && ptr == _s.data() + _s.size() && std::isfinite(_out);
}

// "+1h30m", "-2d", "+90s": a signed sum of days, hours, minutes and seconds, in ticks. Gives why the text
// is not an offset, or empty.
std::string ParseOffset(const std::string& _s, std::int64_t& _ticks)
{
    // The shortest offset is a sign, one digit and a unit, as in "+5s". A date starts with a digit
    // and so is turned away here.
    if (_s.size() < 3 || (_s[0] != '+' && _s[0] != '-'))
        return "not an offset";
    std::int64_t total = 0;
    std::size_t i = 1;
    while (i < _s.size())
    {
        // Each pass reads one number and its unit letter. For "+1h30m" the first pass has i = 1
        // and j = 2, takes 1 and 'h', and the next starts at i = 3.
        std::size_t j = i;
        while (j < _s.size() && _s[j] >= '0' && _s[j] <= '9')
            ++j;
        // Either no digits stand before the letter, as in "+h", or the digits run to the end with
        // no unit, as in "+90".
        if (j == i || j == _s.size())
            return "not an offset";
        long long n = 0;
        // The slice holds digits and nothing else, so the one way this can fail is a number too
        // large for long long.
        if (!ParseInt(_s.substr(i, j - i), n))
            return "out of range";
        std::int64_t unit = 0;
        switch (_s[j])
        {
        case 'd':
            unit = TimeSpan::TicksPerDay;
            break;
        case 'h':
            unit = TimeSpan::TicksPerHour;
            break;
        case 'm':
            unit = TimeSpan::TicksPerMinute;
            break;
        case 's':
            unit = TimeSpan::TicksPerSecond;
            break;
        default:
            return "not an offset";
        }
        std::int64_t part = 0;
        // The builtins return true on overflow instead of wrapping, so neither a large count of
        // days nor a long sum can turn into a wrong but plausible offset.
        if (__builtin_mul_overflow(static_cast<std::int64_t>(n), unit, &part) ||
            __builtin_add_overflow(total, part, &total))
            return "out of range";
        i = j + 1;
    }
    // The sign covers the whole sum: "-1h30m" is minus ninety minutes. The total is zero or more
    // here, so negating it cannot overflow.
    _ticks = _s[0] == '-' ? -total : total;
    return "";
}

// Exactly "2025-01-01T12:00:00Z" (UTC; the Z may be left out), every field its full width in digits.
bool ParseIsoUtc(const std::string& _s, DateTime& _out)
{
    static constexpr char kShape[] = "dddd-dd-ddTdd:dd:dd";
    // sizeof counts the terminating null, so taking one off leaves the 19 characters of the shape.
    constexpr std::size_t kLength = sizeof kShape - 1;
    // Settles the length first, so the loop and the field reads below stay inside the text.
    if (_s.size() != kLength && !(_s.size() == kLength + 1 && _s.back() == 'Z'))
        return false;
    for (std::size_t i = 0; i < kLength; ++i)
    {
        bool digit = _s[i] >= '0' && _s[i] <= '9';
        // A 'd' in the shape asks for a digit; any other character must appear exactly as it
        // stands, so a space in place of the T is refused.
        if (kShape[i] == 'd' ? !digit : _s[i] != kShape[i])
            return false;
    }
    // Builds a number digit by digit: "2025" goes 2, 20, 202, 2025. The shape check has already
    // made sure that these places hold digits.
    auto field = [&](std::size_t _at, std::size_t _width)
    {
        int value = 0;
        for (std::size_t i = _at; i < _at + _width; ++i)
            value = value * 10 + (_s[i] - '0');
        return value;
    };
    int y = field(0, 4), mo = field(5, 2), d = field(8, 2), h = field(11, 2), mi = field(14, 2),
        se = field(17, 2);
    // The month is tested before DaysInMonth is asked about it. Hours, minutes and seconds need no
    // lower bound, as digits alone cannot give a negative value, and four digits keep the year at
    // 9999 or below.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DateTime::DaysInMonth(y, mo) || h > 23 || mi > 59 ||
        se > 59)
        return false;
    _out = DateTime(y, mo, d, h, mi, se, DateTimeKind::Utc);
    return true;
}

// One command runs at most this many frames (about 19 days of game time at the fixed step), so a typo
// cannot hang a run for years.
constexpr long long kMostFramesACommand = 100000000;

// Prints the object and then its children, one level deeper. An inactive object ends the walk
// there, so its whole branch is left out even where a child is active by itself.
void PrintTree(GameObject* _go, int _depth, std::ostream& _out)
{
    if (!_go->activeSelf())
        return;
    // Two spaces a level: a grandchild of the starting object, at depth 2, is indented by four.
    _out << std::string(static_cast<std::size_t>(_depth) * 2, ' ') << StandardCommands::Describe(_go) << "\n";
    for (Transform* child : _go->transform()->children())
        if (!child->gameObject()->IsDestroyed())
            PrintTree(child->gameObject(), _depth + 1, _out);
}

// Prefers the name the registry knows the type by and falls back to the C++ type name for an
// unregistered component.
std::string ComponentName(Component& _component)
{
    std::string_view registered = TypeRegistry::TypeNameOf(_component);
    return registered.empty() ? StandardCommands::TypeName(&_component, typeid(_component))
                              : std::string(registered);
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
    // Runs before any rectangle is read, as the shot command does before it draws.
    CanvasUpdater::Run();
    PathNamer namer;
    for (auto& c : _go->components())
    {
        if (c->IsDestroyed())
            continue;
        // Starts as an empty object rather than null, so a component that writes no fields still
        // prints as {}.
        nlohmann::json fields = nlohmann::json::object();
        JsonWriter writer(fields, &namer);
        c->Reflect(writer);
        if (auto* rect = dynamic_cast<RectTransform*>(c.get()))
        {
            Rect r = rect->worldRect();
            fields["screenRect"] = {r.x, r.y, r.width, r.height};
        }
        // An indent of -1 keeps the JSON on one line. The replace handler puts a substitute
        // character where a string holds invalid UTF-8; the default handler would throw and fail
        // the command.
        _out << "  " << ComponentName(*c) << " "
             << fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    }
}

// Keeps a printer's answer on one output line by writing each line break as a backslash and an n.
// Other characters pass unchanged, backslashes included.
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

// Gives the bare class name: a type demangled to engine::RectTransform becomes RectTransform. If
// demangling fails, the raw name is used. The first parameter is not read.
std::string StandardCommands::TypeName(const void*, const std::type_info& _type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(_type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : _type.name();
    // __cxa_demangle allocates its result with malloc, so it is freed here, after the copy into
    // name. Freeing null after a failure does nothing.
    std::free(demangled);
    if (auto pos = name.rfind("::"); pos != std::string::npos)
        name = name.substr(pos + 2);
    return name;
}

// Gives a line such as Play [RectTransform, Image]. Destroyed components are left out, and an
// object with none left gives Play [].
std::string StandardCommands::Describe(GameObject* _object)
{
    std::string line = _object->name + " [";
    // Cleared only after a component is written, so skipped ones at the front leave no stray
    // comma.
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

// Order matters: print asks in the order of these calls, so a specific printer must be added
// before a general one that would also answer.
void StandardCommands::AddPrinter(Printer _printer)
{
    Printers().push_back(std::move(_printer));
}

void StandardCommands::SetShooter(Shooter _shooter)
{
    // Replaces the earlier shooter; one is kept at a time.
    TheShooter() = std::move(_shooter);
}

// A handler that returns false and leaves _err empty gets its usage line printed by
// ScriptRunner::RunLine; print and prefs rely on this for a wrong number of words.
void StandardCommands::AddTo(ScriptRunner& _runner)
{
    _runner.Add("frames", "frames N",
                [](const Args& _a, std::ostream& _out, std::string& _err)
                {
                    long long n = 0;
                    // The count is tested first, so _a[0] is not read when no word was given. The
                    // message below guards against the same case.
                    if (_a.size() != 1 || !ParseInt(_a[0], n) || n < 0)
                    {
                        _err = "frames takes one whole number, not '" + (_a.empty() ? std::string() : _a[0]) +
                               "'";
                        return false;
                    }
                    if (n > kMostFramesACommand)
                    {
                        _err = "frames " + _a[0] + " is more than the " +
                               std::to_string(kMostFramesACommand) + " frames one command may run";
                        return false;
                    }
                    HeadlessBackend::RunFrames(n);
                    // A paused engine is not a failure: the command succeeds, and the note
                    // explains why the frame count stands still.
                    _out << "frame " << Time::frameCount() << " time " << Time::time()
                         << (Engine::IsPaused() ? " (paused: no frames run)" : "") << "\n";
                    return true;
                });
    _runner.Add("seconds", "seconds S",
                [](const Args& _a, std::ostream& _out, std::string& _err)
                {
                    double s = 0;
                    if (_a.size() != 1 || !ParseDouble(_a[0], s) || s < 0)
                    {
                        _err = "seconds takes one number of seconds, not '" +
                               (_a.empty() ? std::string() : _a[0]) + "'";
                        return false;
                    }
                    // Compared as doubles, before anything becomes an integer, so a huge S such as
                    // 1e300 is refused here rather than overflowing a frame count.
                    if (s / HeadlessBackend::Step() > static_cast<double>(kMostFramesACommand))
                    {
                        _err = "seconds " + _a[0] + " is more than the " +
                               std::to_string(kMostFramesACommand) + " frames one command may run";
                        return false;
                    }
                    std::int64_t n = HeadlessBackend::RunSeconds(s);
                    _out << "ran " << n << " frames, frame " << Time::frameCount() << " time " << Time::time()
                         << (Engine::IsPaused() ? " (paused: no frames run)" : "") << "\n";
                    return true;
                });
    _runner.Add("clock", "clock +1h30m | clock 2025-01-01T12:00:00Z",
                [](const Args& _a, std::ostream& _out, std::string& _err)
                {
                    if (_a.size() != 1)
                    {
                        _err = "clock takes one offset (+1h30m) or one UTC time (2025-01-01T12:00:00Z)";
                        return false;
                    }
                    std::int64_t offset = 0;
                    DateTime at;
                    // The text is tried as an offset first. The answer "not an offset" sends it on
                    // to the date form, while another error means it was an offset with a number
                    // too large. The branch below compares that exact text, so the wording must
                    // change in both places.
                    std::string offsetError = ParseOffset(_a[0], offset);
                    if (offsetError.empty())
                    {
                        const std::int64_t now = Clock::UtcNow().Ticks();
                        std::int64_t to = 0;
                        // Checked before the clock is touched, so a refused offset leaves it as it
                        // was. The overflow test comes first because the range tests need a valid
                        // sum.
                        if (__builtin_add_overflow(now, offset, &to) || to < DateTime::MinValue().Ticks() ||
                            to > DateTime::MaxValue().Ticks())
                        {
                            _err = "clock " + _a[0] + " moves the clock outside the years 1 to 9999";
                            return false;
                        }
                        // A clock that is not yet manual is first set to its own present time, so
                        // the offset counts from now. TestHost::AdvanceClock takes the same step.
                        if (!Clock::IsManual())
                            Clock::Set(Clock::UtcNow());
                        Clock::Advance(TimeSpan::FromTicks(offset));
                    }
                    else if (offsetError != "not an offset")
                    {
                        // Reached by text such as "+99999999999999999999s", whose digits do not
                        // fit in long long.
                        _err = "clock offset '" + _a[0] + "' is " + offsetError;
                        return false;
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
                    // Both forms end here and print the time read back from the clock, so the
                    // script sees the result and not its own input.
                    _out << "clock " << TextFormat::FormatDate(Clock::UtcNow(), "yyyy-MM-ddTHH:mm:ssZ")
                         << "\n";
                    return true;
                });
    _runner.Add("focus", "focus lost|gained",
                [](const Args& _a, std::ostream& _out, std::string& _err)
                {
                    if (_a.size() != 1 || (_a[0] != "lost" && _a[0] != "gained"))
                    {
                        _err = "focus takes 'lost' or 'gained'";
                        return false;
                    }
                    // Anything but the two words was refused above, so a false comparison can only
                    // mean "lost".
                    Engine::SendApplicationFocus(_a[0] == "gained");
                    _out << "focus " << _a[0] << "\n";
                    return true;
                });
    _runner.Add("pause", "pause",
                [](const Args&, std::ostream& _out, std::string&)
                {
                    Engine::SendApplicationPause(true);
                    _out << "paused\n";
                    return true;
                });
    _runner.Add("resume", "resume",
                [](const Args&, std::ostream& _out, std::string&)
                {
                    Engine::SendApplicationPause(false);
                    _out << "resumed\n";
                    return true;
                });
    _runner.Add("tree", "tree [PATH]",
                [](const Args& _a, std::ostream& _out, std::string& _err)
                {
                    if (_a.empty())
                    {
                        // With no path, every root is tried; PrintTree itself passes over the
                        // inactive ones.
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
    _runner.Add("print", "print PATH",
                [](const Args& _a, std::ostream& _out, std::string& _err)
                {
                    if (_a.size() != 1)
                        return false;
                    GameObject* go = GameObject::Find(_a[0]);
                    if (!go)
                    {
                        _err = "no active object at '" + _a[0] + "'";
                        return false;
                    }
                    // The first printer that returns a value ends the search, even if its text is
                    // empty. When none does, the object's tree line and its components' fields are
                    // printed instead.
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
    _runner.Add("shot", "shot FILE",
                [](const Args& _a, std::ostream& _out, std::string& _err)
                {
                    if (_a.size() != 1)
                    {
                        _err = "shot takes one file name";
                        return false;
                    }
                    // Calling an empty std::function would throw, and the script would get the
                    // library's message instead of this one.
                    if (!TheShooter())
                    {
                        _err = "shot needs the window's drawing, which this build lacks";
                        return false;
                    }
                    CanvasUpdater::Run();
                    if (!TheShooter()(_a[0], _err))
                    {
                        // The shooter's own reason is kept when it gives one; this text fills in
                        // only when it stayed silent.
                        if (_err.empty())
                            _err = "could not write '" + _a[0] + "'";
                        return false;
                    }
                    _out << "shot " << _a[0] << "\n";
                    return true;
                });
    _runner.Add("log", "log",
                [](const Args&, std::ostream& _out, std::string&)
                {
                    // Prints the history and leaves it in place, so a second log shows the same
                    // entries again.
                    for (const LogEntry& e : Debug::History())
                        _out << Debug::LevelName(e.level) << ": " << e.message << "\n";
                    return true;
                });
    _runner.Add("prefs", "prefs | prefs set KEY int|float|string VALUE | prefs commit",
                [](const Args& _a, std::ostream& _out, std::string& _err)
                {
                    if (_a.empty())
                    {
                        _out << PreferenceStore::ToJson() << "\n";
                        return true;
                    }
                    // The form is chosen by the first word and the exact count: "prefs set volume
                    // int 5" arrives here as four words. A missing or extra word matches no form
                    // and falls through to the usage line.
                    if (_a[0] == "commit" && _a.size() == 1)
                    {
                        if (!PreferenceStore::Save())
                        {
                            _err = "the commit to " + PreferenceStore::FilePath().string() +
                                   " failed; the record stays in memory (see log)";
                            return false;
                        }
                        _out << "committed\n";
                        return true;
                    }
                    if (_a[0] == "set" && _a.size() == 4)
                    {
                        // Passes _err along, so the reason for a refused type or value can come
                        // from the store.
                        if (!PreferenceStore::SetFromText(_a[1], _a[2], _a[3], _err))
                            return false;
                        _out << "set " << _a[1] << "\n";
                        return true;
                    }
                    return false;
                });
    // Added last, so a command there would replace one above that had the same name.
    TestHost::AddCommands(_runner);
}

} // namespace engine
