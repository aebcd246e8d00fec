#pragma once
#include <string>

#include "game/PluginInterface/Saving/QMSaveBase.h"

// A float entry.
class QMSaveFloat final : public QMSaveBase
{
public:
    // The key's one value object, made on first binding.
    static QMSaveFloat& Get(const std::string& _key, float _default, bool _saveToCloud);

    QMSaveFloat(std::string _key, float _default, bool _saveToCloud);

    // Loads the entry on the first read, then serves the cache.
    float Value();
    // Caches and writes the entry at once (not yet committed to disk).
    void SetValue(float _value);

    QMSaveStorage Storage() const override { return QMSaveStorage::Float; }
    void Invalidate() override { isLoaded = false; }

private:
    float defaultValue;
    float cachedValue;
    bool isLoaded = false;
};
