#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/PluginInterface/Saving/QMSaveStorage.h"

// The write time of every cloud value and the time of every deletion, kept as one JSON preference entry
// so a cloud merge can tell, key by key, which side wrote last. Ticks are 100-ns units since
// 0001-01-01 UTC. Loaded on first use; written back only by Flush, and only when something changed.
class QMSaveMetadata
{
public:
    struct Entry
    {
        QMSaveStorage kind = QMSaveStorage::Int;
        std::int64_t ticks = 0;
    };

    static constexpr std::string_view PrefsKey = "QMSave.Meta";
    // The time of a value the store held before write times were kept.
    static constexpr std::int64_t SeedTicks = 0;

    QMSaveMetadata() = delete;

    static const std::map<std::string, Entry>& Entries();
    static const std::map<std::string, std::int64_t>& Tombstones();
    static const Entry* FindEntry(const std::string& _key);
    static const std::int64_t* FindTombstone(const std::string& _key);

    // A write now: the entry takes the current UTC ticks and any deletion mark goes.
    static void Stamp(const std::string& _key, QMSaveStorage _kind);
    // A deletion now: the entry goes and a deletion mark takes the current UTC ticks.
    static void MarkDeleted(const std::string& _key);
    // An entry with SeedTicks when the key has neither an entry nor a deletion mark.
    static void SeedIfAbsent(const std::string& _key, QMSaveStorage _kind);
    static void SetEntry(const std::string& _key, QMSaveStorage _kind, std::int64_t _ticks);
    static void SetTombstone(const std::string& _key, std::int64_t _ticks);
    static void RemoveEntry(const std::string& _key);
    static void RemoveTombstone(const std::string& _key);
    // Empties both maps (dirty, so the next flush rewrites the entry).
    static void Clear();

    static bool Dirty();
    // Writes the entry when dirty.
    static void Flush();
    // The JSON text of both maps: keys, kinds, ticks, tombKeys, tombTicks.
    static std::string Blob();

    // Forgets the maps; the next use loads them from the store again.
    static void Unload();

private:
    static void EnsureLoaded();
    static void Load(const std::string& _text);
};
