/*
 * Moves one preference entry between the store's typed calls and raw text, with the caller's kind
 * choosing the call. ReadRaw and WriteRaw are the two directions, and IsValidRaw runs the same
 * parsing as WriteRaw but discards the value.
 */
#include "game/PluginInterface/Saving/QMSaveStorageIO.h"

#include "engine/core/TextFormat.h"
#include "engine/prefs/PreferenceStore.h"

using engine::PreferenceStore;
using engine::TextFormat;

std::string QMSaveStorageIO::ReadRaw(const std::string& _key, QMSaveStorage _kind)
{
    switch (_kind)
    {
    case QMSaveStorage::Int:
        return TextFormat::IntToString(PreferenceStore::GetInt(_key, 0));
    case QMSaveStorage::Float:
        return TextFormat::FloatToString(PreferenceStore::GetFloat(_key, 0.0f));
    case QMSaveStorage::String:
        return PreferenceStore::GetString(_key, "");
    }
    // Reached only by a number outside the enum; the other two functions answer false for it.
    return {};
}

bool QMSaveStorageIO::WriteRaw(const std::string& _key, QMSaveStorage _kind, const std::string& _raw)
{
    switch (_kind)
    {
    case QMSaveStorage::Int:
    {
        int value = 0;
        // Parsing into a local first keeps the old entry intact: "abc" as an Int returns false
        // before SetInt runs.
        if (!TextFormat::TryParseInt(_raw, value))
            return false;
        PreferenceStore::SetInt(_key, value);
        return true;
    }
    case QMSaveStorage::Float:
    {
        float value = 0.0f;
        if (!TextFormat::TryParseFloat(_raw, value))
            return false;
        PreferenceStore::SetFloat(_key, value);
        return true;
    }
    case QMSaveStorage::String:
        PreferenceStore::SetString(_key, _raw);
        return true;
    }
    return false;
}

bool QMSaveStorageIO::IsValidRaw(QMSaveStorage _kind, const std::string& _raw)
{
    switch (_kind)
    {
    case QMSaveStorage::Int:
    {
        int value = 0;
        return TextFormat::TryParseInt(_raw, value);
    }
    case QMSaveStorage::Float:
    {
        float value = 0.0f;
        return TextFormat::TryParseFloat(_raw, value);
    }
    case QMSaveStorage::String:
        return true;
    }
    return false;
}
