/*
 * Stores an enum under its key by name and turns the name back into a value on the first read. Get
 * binds one object per key through QMSaveRegistry; Value parses and caches, SetValue caches,
 * writes and then notifies. Invalidate drops only the loaded flag, so the next Value reads the
 * store again.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reflect/EnumNames.h"
#include "game/PluginInterface/Saving/QMSaveBase.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"

// An enum kept as its member name. A stored text that names no member reads as the default (or, without
// one, the lowest member) and is left as it is in the store.
template <engine::NamedEnum T> class QMSaveEnum final : public QMSaveBase
{
public:
    static QMSaveEnum& Get(const std::string& _key, T _default, bool _saveToCloud)
    {
        return QMSaveRegistry::Bind<QMSaveEnum>(
            _key, [&] { return std::make_unique<QMSaveEnum>(_key, _default, true, _saveToCloud); });
    }
    static QMSaveEnum& Get(const std::string& _key, bool _saveToCloud)
    {
        // FirstValue fills the default slot here, and the false flag records that the caller gave
        // none.
        return QMSaveRegistry::Bind<QMSaveEnum>(
            _key, [&] { return std::make_unique<QMSaveEnum>(_key, FirstValue(), false, _saveToCloud); });
    }

    QMSaveEnum(std::string _key, T _default, bool _hasDefault, bool _saveToCloud)
        : QMSaveBase(std::move(_key), _saveToCloud), defaultValue(_default), cachedValue(_default),
          hasDefault(_hasDefault)
    {
    }

    T Value()
    {
        if (!isLoaded)
        {
            WarnIfStoredAsOtherKind();
            std::string text = engine::PreferenceStore::GetString(Key(), "");
            // Parsed into a separate variable so that a failed parse cannot disturb cachedValue.
            T parsed{};
            if (!text.empty() && engine::TryParseEnum(text, parsed))
                cachedValue = parsed;
            else
            {
                cachedValue = hasDefault ? defaultValue : FirstValue();
                // A missing or empty entry takes the fallback silently; only text that fails to
                // parse is worth a warning.
                if (!text.empty())
                    engine::Debug::LogWarning("QMSave:: key '" + Key() + "' holds \"" + text +
                                              "\", which names no member; read as " + Name(cachedValue));
            }
            isLoaded = true;
        }
        return cachedValue;
    }

    void SetValue(T _value)
    {
        // The cache is set before NotifyChanged, so a listener calling Value sees the new member.
        cachedValue = _value;
        isLoaded = true;
        engine::PreferenceStore::SetString(Key(), Name(_value));
        NotifyChanged();
    }

    QMSaveStorage Storage() const override { return QMSaveStorage::String; }
    void Invalidate() override { isLoaded = false; }

    // The member of lowest value; the zero value for an enum without members.
    static T FirstValue()
    {
        // Every entry is compared, so the order of the table does not matter: with B = 2 listed
        // before A = 1 the result is A.
        const auto& entries = engine::EnumNames<T>::entries;
        if (entries.empty())
            return T{};
        T lowest = entries[0].first;
        for (const auto& entry : entries)
            if (entry.first < lowest)
                lowest = entry.first;
        return lowest;
    }

private:
    static std::string Name(T _value)
    {
        // A value without a member name is written as its number, so a cast from 7 that matches no
        // member gives "7". The signed cast keeps negative values negative.
        std::string_view name = engine::EnumToString(_value);
        return name.empty() ? std::to_string(static_cast<long long>(_value)) : std::string(name);
    }

    T defaultValue;
    T cachedValue;
    // False when Get was called without a default; Value then falls back to FirstValue.
    bool hasDefault;
    bool isLoaded = false;
};
