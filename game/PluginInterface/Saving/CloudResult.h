#pragma once

// What a cloud operation reports to its caller.
enum class CloudResult
{
    Success = 0,
    NotAvailable = 1,
    NotSignedIn = 2,
    NetworkError = 3,
    QuotaExceeded = 4,
    Error = 5
};
