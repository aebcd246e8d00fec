/*
 * Keeps one string preference behind a cache that is filled on the first read or by a write.
 */
#include "game/PluginInterface/Saving/QMSaveString.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"

QMSaveString& QMSaveString::Get(const std::string& _key, const std::string& _default, bool _saveToCloud)
{
    return QMSaveRegistry::Bind<QMSaveString>(
        _key, [&] { return std::make_unique<QMSaveString>(_key, _default, _saveToCloud); });
}

QMSaveString::QMSaveString(std::string _key, const std::string& _default, bool _saveToCloud)
    : QMSaveBase(std::move(_key), _saveToCloud), defaultValue(_default), cachedValue(_default)
{
}

const std::string& QMSaveString::Value()
{
    if (!isLoaded)
    {
        WarnIfStoredAsOtherKind();
        // An absent entry yields the default, which is cached but not written to the store.
        cachedValue = engine::PreferenceStore::GetString(Key(), defaultValue);
        isLoaded = true;
    }
    return cachedValue;
}

void QMSaveString::SetValue(const std::string& _value)
{
    cachedValue = _value;
    // Marks the cache as current, so the next Value() doesn't reload it. Listeners are notified
    // last, when cache and store already agree.
    isLoaded = true;
    engine::PreferenceStore::SetString(Key(), cachedValue);
    NotifyChanged();
}
