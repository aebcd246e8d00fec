/*
 * Keeps a bool as an int entry behind a cache that is filled by the first read or by a write.
 */
#include "game/PluginInterface/Saving/QMSaveBool.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"

QMSaveBool& QMSaveBool::Get(const std::string& _key, bool _default, bool _saveToCloud)
{
    return QMSaveRegistry::Bind<QMSaveBool>(
        _key, [&] { return std::make_unique<QMSaveBool>(_key, _default, _saveToCloud); });
}

QMSaveBool::QMSaveBool(std::string _key, bool _default, bool _saveToCloud)
    : QMSaveBase(std::move(_key), _saveToCloud), defaultValue(_default), cachedValue(_default)
{
}

bool QMSaveBool::Value()
{
    if (!isLoaded)
    {
        WarnIfStoredAsOtherKind();
        // The default goes in as 1 or 0 so that it passes through the same comparison as a stored
        // number.
        cachedValue = engine::PreferenceStore::GetInt(Key(), defaultValue ? 1 : 0) == 1;
        isLoaded = true;
    }
    return cachedValue;
}

void QMSaveBool::SetValue(bool _value)
{
    // Cache and entry are both updated before NotifyChanged, so a listener that reads the value
    // gets the new one.
    cachedValue = _value;
    isLoaded = true;
    engine::PreferenceStore::SetInt(Key(), _value ? 1 : 0);
    NotifyChanged();
}
