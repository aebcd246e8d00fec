#pragma once

// How the nitro refill popup asks to be paid.
enum class RefillButtonType
{
    Advert = 0,
    Cash = 1,
    Gold = 2
};
