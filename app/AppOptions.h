#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for.
struct AppOptions
{
    bool headless = false;
    bool help = false;
    std::string script;  // a file, or "-" for standard input
    std::string saveDir; // every file the game writes goes under it
    std::optional<std::uint32_t> seed;
    std::string screenshot; // write a PNG after `frames` frames, then quit
    int frames = -1;        // -1: run until quit
    std::vector<std::string> errors;

    static AppOptions Parse(int _argc, char** _argv);
    static const char* Usage();
};
