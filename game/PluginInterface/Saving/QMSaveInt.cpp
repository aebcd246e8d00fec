/*
 * Keeps one int per key, read from the preference store on the first Value call and written
 * through on every SetValue.
 */
#include "game/PluginInterface/Saving/QMSaveInt.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"

QMSaveInt& QMSaveInt::Get(const std::string& _key, int _default, bool _saveToCloud)
{
    // The first call for a key fixes its default and cloud flag; later calls return that same
    // object.
    return QMSaveRegistry::Bind<QMSaveInt>(
        _key, [&] { return std::make_unique<QMSaveInt>(_key, _default, _saveToCloud); });
}

QMSaveInt::QMSaveInt(std::string _key, int _default, bool _saveToCloud)
    : QMSaveBase(std::move(_key), _saveToCloud), defaultValue(_default), cachedValue(_default)
{
}

int QMSaveInt::Value()
{
    if (!isLoaded)
    {
        WarnIfStoredAsOtherKind();
        cachedValue = engine::PreferenceStore::GetInt(Key(), defaultValue);
        isLoaded = true;
    }
    return cachedValue;
}

void QMSaveInt::SetValue(int _value)
{
    // Cached before NotifyChanged, so listeners read the new number.
    cachedValue = _value;
    isLoaded = true;
    engine::PreferenceStore::SetInt(Key(), _value);
    NotifyChanged();
}
