#pragma once

// What MiscHelper tests and spends.
enum class AffordCheckType
{
    Coins = 0,
    Gems = 1,
    Energy = 2
};
