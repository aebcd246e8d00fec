/*
 * Tracks when each key was written or deleted, in two maps held in one shared State. Calls that
 * read or change the maps first go through EnsureLoaded, which parses the stored JSON once.
 * Changes set the dirty flag, and Flush turns both maps into one text through Blob and stores it.
 * Changes not flushed before Unload or an engine reset are lost.
 */
#include "game/PluginInterface/Saving/QMSaveMetadata.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonBounds.h"
#include "engine/prefs/PreferenceStore.h"

namespace
{
struct State
{
    std::map<std::string, QMSaveMetadata::Entry> entries;
    // The deletion time of each deleted key, in the same ticks as the entries.
    std::map<std::string, std::int64_t> tombstones;
    bool loaded = false;
    bool dirty = false;
};

// A local static is built on first use, so it is ready even if another file's static setup calls
// in early.
State& Meta()
{
    static State state;
    return state;
}

// Registers the hook during static setup; the constant exists just to run that call. The hook
// replaces the state without flushing it.
[[maybe_unused]] const bool registeredReset = (engine::Engine::AddResetHook([] { Meta() = State{}; }), true);

const std::string& PrefsKeyText()
{
    static const std::string key(QMSaveMetadata::PrefsKey);
    return key;
}

std::int64_t NowTicks()
{
    return engine::DateTime::UtcNow().Ticks();
}

// The JSON library keeps large positive numbers as unsigned. One above INT64_MAX would turn
// negative when read as a signed 64-bit value, so it is refused; negative ticks pass.
bool IsTicks(const nlohmann::json& _value)
{
    return _value.is_number_integer() &&
           (!_value.is_number_unsigned() ||
            _value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX));
}

// Limits the number to 0 to 2 before Load casts it to QMSaveStorage. An unsigned number too large
// for 64 signed bits turns negative in the conversion and fails the first bound.
bool IsKind(const nlohmann::json& _value)
{
    return _value.is_number_integer() && _value.get<std::int64_t>() >= 0 && _value.get<std::int64_t>() <= 2;
}

// Null when the member is missing or is not an array. The pointer leads into _root and is good
// only while _root lives unchanged.
const nlohmann::json* ArrayMember(const nlohmann::json& _root, const char* _name)
{
    auto it = _root.find(_name);
    return it != _root.end() && it->is_array() ? &*it : nullptr;
}
} // namespace

// Gives the live map, not a copy: a change made while a caller loops over it can break the loop.
const std::map<std::string, QMSaveMetadata::Entry>& QMSaveMetadata::Entries()
{
    EnsureLoaded();
    return Meta().entries;
}

const std::map<std::string, std::int64_t>& QMSaveMetadata::Tombstones()
{
    EnsureLoaded();
    return Meta().tombstones;
}

// Null when there is no entry. The pointer holds until the entry is removed or the state is
// cleared or unloaded.
const QMSaveMetadata::Entry* QMSaveMetadata::FindEntry(const std::string& _key)
{
    EnsureLoaded();
    auto it = Meta().entries.find(_key);
    return it == Meta().entries.end() ? nullptr : &it->second;
}

const std::int64_t* QMSaveMetadata::FindTombstone(const std::string& _key)
{
    EnsureLoaded();
    auto it = Meta().tombstones.find(_key);
    return it == Meta().tombstones.end() ? nullptr : &it->second;
}

// Together with MarkDeleted this leaves a key in one map at most. SetEntry and SetTombstone touch
// their own map alone, so a caller using them must remove the other side itself.
void QMSaveMetadata::Stamp(const std::string& _key, QMSaveStorage _kind)
{
    SetEntry(_key, _kind, NowTicks());
    RemoveTombstone(_key);
}

void QMSaveMetadata::MarkDeleted(const std::string& _key)
{
    RemoveEntry(_key);
    SetTombstone(_key, NowTicks());
}

void QMSaveMetadata::SeedIfAbsent(const std::string& _key, QMSaveStorage _kind)
{
    EnsureLoaded();
    // The deletion mark counts too; otherwise a deleted key would come back as an entry.
    if (Meta().entries.contains(_key) || Meta().tombstones.contains(_key))
        return;
    // SeedTicks is 0, so any time taken from the clock is later than a seeded one.
    Meta().entries[_key] = Entry{_kind, SeedTicks};
    Meta().dirty = true;
}

void QMSaveMetadata::SetEntry(const std::string& _key, QMSaveStorage _kind, std::int64_t _ticks)
{
    EnsureLoaded();
    Meta().entries[_key] = Entry{_kind, _ticks};
    Meta().dirty = true;
}

void QMSaveMetadata::SetTombstone(const std::string& _key, std::int64_t _ticks)
{
    EnsureLoaded();
    Meta().tombstones[_key] = _ticks;
    Meta().dirty = true;
}

void QMSaveMetadata::RemoveEntry(const std::string& _key)
{
    EnsureLoaded();
    // Removing a key that is not there leaves the flag alone, which spares a needless write.
    if (Meta().entries.erase(_key) > 0)
        Meta().dirty = true;
}

void QMSaveMetadata::RemoveTombstone(const std::string& _key)
{
    EnsureLoaded();
    if (Meta().tombstones.erase(_key) > 0)
        Meta().dirty = true;
}

void QMSaveMetadata::Clear()
{
    // Loading first is needed even though the maps are emptied: without it a later call would load
    // the old stored text back in.
    EnsureLoaded();
    Meta().entries.clear();
    Meta().tombstones.clear();
    Meta().dirty = true;
}

bool QMSaveMetadata::Dirty()
{
    return Meta().dirty;
}

void QMSaveMetadata::Flush()
{
    // No load is needed before this test, because each call that sets the flag loads first.
    if (!Meta().dirty)
        return;
    engine::PreferenceStore::SetString(PrefsKeyText(), Blob());
    Meta().dirty = false;
}

std::string QMSaveMetadata::Blob()
{
    EnsureLoaded();
    // The arrays run in parallel: index i in keys, kinds and ticks describes one entry, as it does
    // in tombKeys and tombTicks for one deletion. An entry "a" of kind 0 at tick 5 gives ["a"],
    // [0] and [5]. The maps are sorted and ordered_json keeps insertion order, so equal maps give
    // equal text.
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    nlohmann::ordered_json kinds = nlohmann::ordered_json::array();
    nlohmann::ordered_json ticks = nlohmann::ordered_json::array();
    for (const auto& [key, entry] : Meta().entries)
    {
        keys.push_back(key);
        kinds.push_back(static_cast<int>(entry.kind));
        ticks.push_back(entry.ticks);
    }
    nlohmann::ordered_json tombKeys = nlohmann::ordered_json::array();
    nlohmann::ordered_json tombTicks = nlohmann::ordered_json::array();
    for (const auto& [key, when] : Meta().tombstones)
    {
        tombKeys.push_back(key);
        tombTicks.push_back(when);
    }
    nlohmann::ordered_json blob;
    blob["keys"] = std::move(keys);
    blob["kinds"] = std::move(kinds);
    blob["ticks"] = std::move(ticks);
    blob["tombKeys"] = std::move(tombKeys);
    blob["tombTicks"] = std::move(tombTicks);
    // Keys are store keys, which the store already holds as UTF-8; replace rather than throw on a stray byte.
    return blob.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void QMSaveMetadata::Unload()
{
    Meta() = State{};
}

void QMSaveMetadata::EnsureLoaded()
{
    if (Meta().loaded)
        return;
    // Set before parsing, so unreadable text is reported once and not again on every call. The
    // dirty flag stays false, so that text remains stored until a change is flushed.
    Meta().loaded = true;
    Load(engine::PreferenceStore::GetString(PrefsKeyText(), ""));
}

void QMSaveMetadata::Load(const std::string& _text)
{
    if (_text.empty())
        return;
    nlohmann::json root;
    std::string error;
    if (!engine::JsonBounds::Parse(_text, root, error) || !root.is_object())
    {
        engine::Debug::LogError("QMSave:: \"QMSave.Meta\" is not readable; write times start empty and every "
                                "stored value counts as written before any time was kept");
        return;
    }
    // Stands in for a missing array so the loops need no null checks. Being static, it outlives
    // the pointers to it.
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json* keys = ArrayMember(root, "keys");
    const nlohmann::json* kinds = ArrayMember(root, "kinds");
    const nlohmann::json* ticks = ArrayMember(root, "ticks");
    const nlohmann::json* tombKeys = ArrayMember(root, "tombKeys");
    const nlohmann::json* tombTicks = ArrayMember(root, "tombTicks");
    keys = keys ? keys : &empty;
    kinds = kinds ? kinds : &empty;
    ticks = ticks ? ticks : &empty;
    tombKeys = tombKeys ? tombKeys : &empty;
    tombTicks = tombTicks ? tombTicks : &empty;

    int skipped = 0;
    // Stops at the shortest array, since an item needs all its parts: 3 keys, 3 kinds and 2 ticks
    // give 2 entries. The surplus is not counted as skipped.
    const std::size_t count = std::min({keys->size(), kinds->size(), ticks->size()});
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto& key = (*keys)[i];
        const auto& kind = (*kinds)[i];
        const auto& when = (*ticks)[i];
        if (!key.is_string() || !IsKind(kind) || !IsTicks(when))
        {
            ++skipped;
            continue;
        }
        // If a key appears twice, the later item wins.
        Meta().entries[key.get<std::string>()] =
            Entry{static_cast<QMSaveStorage>(kind.get<int>()), when.get<std::int64_t>()};
    }
    const std::size_t tombCount = std::min(tombKeys->size(), tombTicks->size());
    for (std::size_t i = 0; i < tombCount; ++i)
    {
        const auto& key = (*tombKeys)[i];
        const auto& when = (*tombTicks)[i];
        // One bad item is passed over without giving up the rest, as in the loop above.
        if (!key.is_string() || !IsTicks(when))
        {
            ++skipped;
            continue;
        }
        Meta().tombstones[key.get<std::string>()] = when.get<std::int64_t>();
    }
    if (skipped > 0)
        engine::Debug::LogError("QMSave:: \"QMSave.Meta\" has " + std::to_string(skipped) +
                                " malformed items; they were left out and the rest was kept");
}
