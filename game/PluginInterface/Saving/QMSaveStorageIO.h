#pragma once
#include <string>

#include "game/PluginInterface/Saving/QMSaveStorage.h"

// One preference entry as raw text by kind, the form the cloud copy carries: ints as invariant decimal
// text, floats as invariant round-trip text, strings unchanged.
class QMSaveStorageIO
{
public:
    QMSaveStorageIO() = delete;

    // An absent entry (or one of another kind) reads as "0", "0" or "".
    static std::string ReadRaw(const std::string& _key, QMSaveStorage _kind);
    // False, and nothing written, when the text is not a value of that kind.
    static bool WriteRaw(const std::string& _key, QMSaveStorage _kind, const std::string& _raw);
    // The raw text of a value of that kind, without touching the store.
    static bool IsValidRaw(QMSaveStorage _kind, const std::string& _raw);
};
