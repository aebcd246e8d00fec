/*
 * Reads a script line by line, splits each line into words and calls the command registered under
 * the first one. Run feeds RunLine until the input ends or a quit is asked for, and RunLine turns
 * a false return or an exception into a numbered error line. Run's result comes from the failure
 * count, which is not reset, so an earlier failure also fails a later Run.
 */
#include "engine/testing/ScriptRunner.h"

#include "engine/core/Engine.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace engine
{

ScriptRunner::ScriptRunner()
{
    Add("quit", "quit",
        [this](const std::vector<std::string>&, std::ostream& _out, std::string&)
        {
            quit = true;
            _out << "bye\n";
            return true;
        });
    Add("help", "help",
        [this](const std::vector<std::string>&, std::ostream& _out, std::string&)
        {
            for (auto& [name, entry] : commands)
                _out << "  " << entry.usage << "\n";
            return true;
        });
}

void ScriptRunner::Add(const std::string& _name, std::string _usage, Command _command)
{
    // Assignment replaces an entry of the same name, so the last Add wins.
    commands[_name] = Entry{std::move(_usage), std::move(_command)};
}

std::vector<std::string> ScriptRunner::Split(const std::string& _line)
{
    // Words split on spaces; "double quotes" keep spaces inside one word.
    std::vector<std::string> words;
    std::string current;
    // The flag any says a word has begun, even an empty one: a "" b gives three words, while extra
    // spaces give none.
    bool quoted = false, any = false;
    for (char c : _line)
    {
        if (c == '"')
        {
            quoted = !quoted;
            any = true;
        }
        else if ((c == ' ' || c == '\t') && !quoted)
        {
            if (any)
                words.push_back(current);
            current.clear();
            any = false;
        }
        else
        {
            current.push_back(c);
            any = true;
        }
    }
    if (any)
        words.push_back(current);
    return words;
}

bool ScriptRunner::RunLine(const std::string& _line, std::ostream& _out)
{
    // Blank and comment lines count too, so errors match the script's own numbering.
    ++lineNumber;
    std::string line = _line;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::vector<std::string> words = Split(line);
    // A line of just "" gives an empty first word; its index 0 reads the terminating null, and the
    // lookup then reports an unknown command.
    if (words.empty() || words[0][0] == '#')
        return true;
    auto it = commands.find(words[0]);
    std::string error;
    bool ok = false;
    if (it == commands.end())
    {
        error = "unknown command '" + words[0] + "' (try 'help')";
    }
    else
    {
        std::vector<std::string> args(words.begin() + 1, words.end());
        try
        {
            ok = it->second.run(args, _out, error);
        }
        catch (const std::exception& e)
        {
            error = e.what();
        }
        if (!ok && error.empty())
            error = "usage: " + it->second.usage;
    }
    if (!ok)
    {
        ++failures;
        _out << "error: line " << lineNumber << ": " << error << "\n";
    }
    _out.flush();
    return ok;
}

bool ScriptRunner::Run(std::istream& _in, std::ostream& _out)
{
    std::string line;
    // A quit the application asked for (a signal, the game itself) ends the script too.
    while (!quit && !Engine::QuitRequested() && std::getline(_in, line))
        RunLine(line, _out);
    return failures == 0;
}

} // namespace engine
