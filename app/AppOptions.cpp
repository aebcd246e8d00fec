/*
 * Turns the command line into an AppOptions and holds the help text. Parse walks the arguments
 * once and collects problems in errors instead of stopping at the first, so the caller can report
 * them together. Defaults that depend on other options are settled after the loop, so the order in
 * which options are given does not affect them.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cstring>

const char* AppOptions::Usage()
{
    return "usage: dragrace [options]\n"
           "  --headless            run without a window\n"
           "  --script FILE|-       run the commands of FILE (or standard input), one a line\n"
           "  --save-dir DIR        keep every file the game writes under DIR\n"
           "                        (default: $DRAGRACE_SAVE_DIR, else the XDG data folder)\n"
           "  --seed N              fix the random source\n"
           "  --frames N            run N frames, then quit\n"
           "  --screenshot FILE     with --frames, write the last frame as a PNG\n"
           "  --help                this text\n"
           "\n"
           "How to play: the mouse is your finger (click to tap, hold the button down on the\n"
           "pedal to rev); Escape is the back key; F12 saves a screenshot to the save folder's\n"
           "Screenshots folder.\n";
}

AppOptions AppOptions::Parse(int _argc, char** _argv)
{
    AppOptions o;
    // Advances the caller's index, so the loop does not read the value as an option. Whatever
    // comes next is taken, which lets "-" stand for standard input.
    auto value = [&](int& _i, const char* _name) -> std::string
    {
        if (_i + 1 >= _argc)
        {
            o.errors.push_back(std::string(_name) + " needs a value");
            return {};
        }
        return _argv[++_i];
    };
    for (int i = 1; i < _argc; ++i)
    {
        std::string arg = _argv[i];
        if (arg == "--headless")
            o.headless = true;
        else if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--script")
            o.script = value(i, "--script");
        else if (arg == "--save-dir")
            o.saveDir = value(i, "--save-dir");
        else if (arg == "--screenshot")
            o.screenshot = value(i, "--screenshot");
        else if (arg == "--seed" || arg == "--frames")
        {
            std::string v = value(i, arg.c_str());
            long long n = 0;
            auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // from_chars stops at the first character that is not part of the number, so "12x"
            // gives 12 with ptr short of the end and is refused. It accepts a minus sign, hence
            // the check on n.
            if (v.empty() || ec != std::errc() || ptr != v.data() + v.size() || n < 0)
                o.errors.push_back(arg + " needs a whole number, not '" + v + "'");
            else if (arg == "--seed")
                o.seed = static_cast<std::uint32_t>(n);
            else
                o.frames = static_cast<int>(n);
        }
        else
            o.errors.push_back("unknown option '" + arg + "'");
    }
    if (!o.script.empty())
        o.headless = true;
    // The default of -1 would run until quit; an explicit --frames 0 is kept.
    if (!o.screenshot.empty() && o.frames < 0)
        o.frames = 60;
    return o;
}
