#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace engine
{

// The headless runner's script: one command a line, each answered on the output stream.
// Blank lines and lines starting with '#' are skipped. A failed command prints "error: ..." and the
// run goes on; the run as a whole then reports failure.
class ScriptRunner
{
public:
    // A command gets its words after the name; it writes its answer and returns false on failure
    // (with the reason in _error).
    using Command =
        std::function<bool(const std::vector<std::string>& _args, std::ostream& _out, std::string& _error)>;

    ScriptRunner();
    void Add(const std::string& _name, std::string _usage, Command _command);

    // Returns true when every command succeeded.
    bool Run(std::istream& _in, std::ostream& _out);
    bool RunLine(const std::string& _line, std::ostream& _out);
    bool Failed() const { return failures > 0; }
    bool Quit() const { return quit; }

    static std::vector<std::string> Split(const std::string& _line);

private:
    struct Entry
    {
        std::string usage;
        Command run;
    };
    std::map<std::string, Entry> commands;
    int failures = 0;
    int lineNumber = 0;
    bool quit = false;
};

} // namespace engine
