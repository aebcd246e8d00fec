#pragma once

// Where the tachometer needle stands against a gear's shift windows.
enum class TachoPosition
{
    Good = 0,
    Perfect = 1,
    Limiter = 2,
    Other = 3
};
