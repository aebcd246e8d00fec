#pragma once
#include <memory>

#include "engine/core/Engine.h"

// A file's saved values, made on first use and dropped by the engine's reset, so the next use reads
// the preference store afresh. Each Record type has its own holder.
template <class Record> class LazyRecord
{
public:
    LazyRecord() = delete;

    static Record& Get()
    {
        if (!Held())
            Held() = std::make_unique<Record>();
        return *Held();
    }

    // Registers the reset; _also runs with it (events to clear and the like). For a static initialiser.
    static bool DropOnReset(void (*_also)())
    {
        engine::Engine::AddResetHook(
            [_also]
            {
                Held().reset();
                if (_also != nullptr)
                    _also();
            });
        return true;
    }

private:
    static std::unique_ptr<Record>& Held()
    {
        static std::unique_ptr<Record> record;
        return record;
    }
};
