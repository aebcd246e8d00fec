#pragma once
#include <cstddef>
#include <vector>

#include "engine/reflect/DataError.h"

namespace engine
{

// Collects the problems found while reading designer data. Each one is also logged as an error; the
// data lint test fails when any is collected. Cleared by the engine reset.
class DataErrors
{
public:
    static void Report(DataError _error);
    static const std::vector<DataError>& All();
    static std::size_t Count();
    static void Clear();

    // While one is alive, reports are dropped: a document copied again repeats the problems already
    // reported for its first copy.
    class Silence
    {
    public:
        Silence();
        ~Silence();
        Silence(const Silence&) = delete;
        Silence& operator=(const Silence&) = delete;
    };
};

} // namespace engine
