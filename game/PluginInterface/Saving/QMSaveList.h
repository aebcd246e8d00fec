/*
 * Stores a list as one delimited string and splits it again on the first read. QMSaveSerialization
 * converts the single elements, while this class handles joining, caching and the change notice.
 * The order of elements is kept both ways.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/PluginInterface/Saving/QMSaveBase.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"
#include "game/PluginInterface/Saving/QMSaveSerialization.h"

// A list kept as its elements' texts joined with one delimiter character. Value gives the live list;
// a change to it is stored only when the list is assigned again.
template <class T> class QMSaveList final : public QMSaveBase
{
public:
    static QMSaveList& Get(const std::string& _key, char _delimiter, bool _saveToCloud)
    {
        return QMSaveRegistry::Bind<QMSaveList>(
            _key, [&] { return std::make_unique<QMSaveList>(_key, _delimiter, _saveToCloud); });
    }

    QMSaveList(std::string _key, char _delimiter, bool _saveToCloud)
        : QMSaveBase(std::move(_key), _saveToCloud), delimiter(_delimiter)
    {
    }

    std::vector<T>& Value()
    {
        if (!isLoaded)
        {
            WarnIfStoredAsOtherKind();
            // After Invalidate the old elements are still here, and the loop below appends.
            cachedValue.clear();
            int unreadable = 0;
            std::string text = engine::PreferenceStore::GetString(Key(), "");
            for (std::string_view part : QMSaveSerialization::Split(text, delimiter))
            {
                T element{};
                if (!QMSaveSerialization::FromText(part, element))
                    ++unreadable;
                // An unreadable element is still added, so later ones keep their positions: an int
                // list stored as "1,x,3" loads as three elements and counts one unreadable.
                cachedValue.push_back(element);
            }
            if (unreadable > 0)
                engine::Debug::LogWarning("QMSave:: list '" + Key() + "' has " + std::to_string(unreadable) +
                                          " unreadable elements; they read as the element default");
            isLoaded = true;
        }
        // The reference is to the cache itself, so a later SetValue or reload changes what the
        // caller sees through it.
        return cachedValue;
    }

    // The list comes in by value, so a caller may edit the list from Value and pass that same list
    // back; it is copied before the cache is replaced.
    void SetValue(std::vector<T> _value)
    {
        cachedValue = std::move(_value);
        isLoaded = true;
        std::string text;
        for (std::size_t i = 0; i < cachedValue.size(); ++i)
        {
            // The delimiter goes between elements only: 1, 2, 3 with ',' gives "1,2,3", and an
            // empty list gives an empty text.
            if (i > 0)
                text += delimiter;
            text += QMSaveSerialization::ToText<T>(cachedValue[i]);
        }
        engine::PreferenceStore::SetString(Key(), text);
        NotifyChanged();
    }

    QMSaveStorage Storage() const override { return QMSaveStorage::String; }
    void Invalidate() override { isLoaded = false; }

private:
    std::vector<T> cachedValue;
    char delimiter;
    bool isLoaded = false;
};
