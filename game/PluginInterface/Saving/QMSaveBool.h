#pragma once
#include <string>

#include "game/PluginInterface/Saving/QMSaveBase.h"

// An int entry holding 1 for true and 0 for false; any other number reads false.
class QMSaveBool final : public QMSaveBase
{
public:
    // The key's one value object, made on first binding.
    static QMSaveBool& Get(const std::string& _key, bool _default, bool _saveToCloud);

    QMSaveBool(std::string _key, bool _default, bool _saveToCloud);

    // Loads the entry on the first read, then serves the cache.
    bool Value();
    // Caches and writes the entry at once (not yet committed to disk).
    void SetValue(bool _value);

    QMSaveStorage Storage() const override { return QMSaveStorage::Int; }
    void Invalidate() override { isLoaded = false; }

private:
    bool defaultValue;
    bool cachedValue;
    bool isLoaded = false;
};
