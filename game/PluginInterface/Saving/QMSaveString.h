#pragma once
#include <string>

#include "game/PluginInterface/Saving/QMSaveBase.h"

// A string entry.
class QMSaveString final : public QMSaveBase
{
public:
    // The key's one value object, made on first binding.
    static QMSaveString& Get(const std::string& _key, const std::string& _default, bool _saveToCloud);

    QMSaveString(std::string _key, const std::string& _default, bool _saveToCloud);

    // Loads the entry on the first read, then serves the cache.
    const std::string& Value();
    // Caches and writes the entry at once (not yet committed to disk).
    void SetValue(const std::string& _value);

    QMSaveStorage Storage() const override { return QMSaveStorage::String; }
    void Invalidate() override { isLoaded = false; }

private:
    std::string defaultValue;
    std::string cachedValue;
    bool isLoaded = false;
};
