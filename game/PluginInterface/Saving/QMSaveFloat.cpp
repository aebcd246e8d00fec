/*
 * Keeps one float per key, read from the preference store on the first Value call and written
 * through on every SetValue.
 */
#include "game/PluginInterface/Saving/QMSaveFloat.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"

QMSaveFloat& QMSaveFloat::Get(const std::string& _key, float _default, bool _saveToCloud)
{
    // The first call for a key fixes its default and cloud flag; later calls return that same
    // object.
    return QMSaveRegistry::Bind<QMSaveFloat>(
        _key, [&] { return std::make_unique<QMSaveFloat>(_key, _default, _saveToCloud); });
}

QMSaveFloat::QMSaveFloat(std::string _key, float _default, bool _saveToCloud)
    : QMSaveBase(std::move(_key), _saveToCloud), defaultValue(_default), cachedValue(_default)
{
}

float QMSaveFloat::Value()
{
    if (!isLoaded)
    {
        WarnIfStoredAsOtherKind();
        cachedValue = engine::PreferenceStore::GetFloat(Key(), defaultValue);
        isLoaded = true;
    }
    return cachedValue;
}

void QMSaveFloat::SetValue(float _value)
{
    // Cached before NotifyChanged, so listeners read the new number.
    cachedValue = _value;
    isLoaded = true;
    engine::PreferenceStore::SetFloat(Key(), _value);
    NotifyChanged();
}
