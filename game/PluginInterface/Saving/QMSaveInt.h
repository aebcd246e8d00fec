#pragma once
#include <string>

#include "game/PluginInterface/Saving/QMSaveBase.h"

// An int entry.
class QMSaveInt final : public QMSaveBase
{
public:
    // The key's one value object, made on first binding.
    static QMSaveInt& Get(const std::string& _key, int _default, bool _saveToCloud);

    QMSaveInt(std::string _key, int _default, bool _saveToCloud);

    // Loads the entry on the first read, then serves the cache.
    int Value();
    // Caches and writes the entry at once (not yet committed to disk).
    void SetValue(int _value);

    QMSaveStorage Storage() const override { return QMSaveStorage::Int; }
    void Invalidate() override { isLoaded = false; }

private:
    int defaultValue;
    int cachedValue;
    bool isLoaded = false;
};
