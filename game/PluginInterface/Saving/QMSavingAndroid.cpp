/*
 * Pull, Push and DeleteCloud all enter through Open, which asks the cloud save service for the
 * saved game and continues in OnOpened. A delete ends there; the others read the bytes, parse them
 * in OnRead and merge them into the local record, after which CompleteSync saves it and, for a
 * push, uploads a fresh snapshot. Which side of a key is newer is decided from the write times in
 * QMSaveMetadata, where SeedTicks marks a value without a real one. The service answers through
 * callbacks, so the steps hand the operation and the caller's callback along.
 */
#include "game/PluginInterface/Saving/QMSavingAndroid.h"

#include <algorithm>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/CultureInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonBounds.h"
#include "engine/core/Object.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/PluginInterface/Saving/QMFirstSyncConflict.h"
#include "game/PluginInterface/Saving/QMSaveMetadata.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"
#include "game/PluginInterface/Saving/QMSaveStorageIO.h"
#include "game/PluginInterface/Saving/QMSaveUtility.h"
#include "game/PluginInterface/Saving/QMSavingData.h"
#include "game/PluginInterface/Saving/QMSavingManagement.h"

using engine::CloudSaveBytes;
using engine::CloudSaveMetadata;
using engine::CloudSaveService;
using engine::CloudSaveStatus;

namespace
{
const engine::ComponentRegistration<QMSavingAndroid> registration("QMSavingAndroid");

using Json = nlohmann::ordered_json;

// The JSON library stores non-negative integers as unsigned, so one above the int64 maximum, such
// as 9223372036854775808, has to be refused here: get<std::int64_t>() would turn it into a
// negative time.
bool IsTicks(const Json& _value)
{
    return _value.is_number_integer() &&
           (!_value.is_number_unsigned() ||
            _value.get<std::uint64_t>() <=
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
}

// Parse lets only 0 to 2 through, which is what makes MergeIntoLocal's cast to QMSaveStorage land
// on a real enumerator. A kind added to that enum has to widen this range too, or its items are
// dropped as malformed.
bool IsKind(const Json& _value)
{
    return _value.is_number_integer() && _value.get<std::int64_t>() >= 0 && _value.get<std::int64_t>() <= 2;
}

const Json& ArrayMember(const Json& _root, const char* _name)
{
    // Static because the function returns a reference, which has to outlive the call. A missing
    // member or one of another type reads as an array with no items.
    static const Json empty = Json::array();
    auto it = _root.find(_name);
    return it != _root.end() && it->is_array() ? *it : empty;
}

// A key the game binds as a local-only value never takes part in the cloud copy.
bool IsLocalOnly(const std::string& _key)
{
    // An unbound key gives null and counts as shared, so keys this run never bound are still
    // merged and uploaded.
    QMSaveBase* bound = QMSaveRegistry::Find(_key);
    return bound && !bound->SaveToCloud();
}

// The local state's time for the merge: a seeded value counts as newest when local values are preferred
// and as oldest otherwise; no state at all is -1.
std::int64_t LocalEffectiveTicks(const std::string& _key, bool _preferLocal)
{
    std::int64_t effective = -1;
    if (const QMSaveMetadata::Entry* entry = QMSaveMetadata::FindEntry(_key))
    {
        // Example with a cloud time of 500: a seed becomes the int64 maximum when local is
        // preferred, so the cloud value is skipped; otherwise it becomes 0 and the cloud value is
        // applied.
        std::int64_t ticks = entry->ticks;
        if (ticks == QMSaveMetadata::SeedTicks)
            ticks = _preferLocal ? std::numeric_limits<std::int64_t>::max() : 0;
        else if (ticks < 0)
            ticks = -1;
        effective = ticks;
    }
    // When a key has both an entry and a mark, the later one stands for the local state. An entry
    // at 40 with a mark at 70 gives 70, so a cloud value at 60 can't bring the deleted key back.
    if (const std::int64_t* mark = QMSaveMetadata::FindTombstone(_key))
        effective = std::max(effective, *mark);
    return effective;
}

// Call it after the store and the write times have changed. The cache is invalidated before
// onKeyChanged fires, so a listener that reads the value loads the new entry instead of the old
// cached one.
void ForgetCached(const std::string& _key)
{
    if (QMSaveBase* bound = QMSaveRegistry::Find(_key))
        bound->Invalidate();
    QMSaveRegistry::onKeyChanged.Invoke(_key);
}

// Some cloud value differs from a local value that predates any write time.
bool ConflictsWithSeeds(const QMSavingAndroid::Snapshot& _cloud)
{
    for (std::size_t i = 0; i < _cloud.keys.size(); ++i)
    {
        const QMSaveMetadata::Entry* entry = QMSaveMetadata::FindEntry(_cloud.keys[i]);
        if (entry && entry->ticks == QMSaveMetadata::SeedTicks &&
            QMSaveStorageIO::ReadRaw(_cloud.keys[i], entry->kind) != _cloud.raws[i])
            return true;
    }
    return false;
}
} // namespace

void QMSavingAndroid::Snapshot::AddValue(const std::string& _key, const ValueEntry& _value)
{
    keys.push_back(_key);
    kinds.push_back(_value.kind);
    ticks.push_back(_value.ticks);
    raws.push_back(_value.raw);
}

void QMSavingAndroid::Snapshot::AddTombstone(const std::string& _key, std::int64_t _ticks)
{
    tombKeys.push_back(_key);
    tombTicks.push_back(_ticks);
}

QMSavingAndroid::Snapshot QMSavingAndroid::Snapshot::Parse(const CloudSaveBytes& _bytes)
{
    Snapshot snapshot;
    if (_bytes.empty())
        return snapshot;
    Json root;
    std::string error;
    if (!engine::JsonBounds::Parse(
            std::string_view(reinterpret_cast<const char*>(_bytes.data()), _bytes.size()), root, error) ||
        !root.is_object())
    {
        engine::Debug::LogError("QMSaving:: the cloud copy is not readable JSON (" +
                                (error.empty() ? std::string("not an object") : error) +
                                "); it counts as empty");
        // An empty snapshot rather than a failure lets the operation go on, so a push replaces the
        // unreadable copy with the local record.
        return snapshot;
    }
    const Json& keys = ArrayMember(root, "keys");
    const Json& kinds = ArrayMember(root, "kinds");
    const Json& ticks = ArrayMember(root, "ticks");
    const Json& raws = ArrayMember(root, "raws");
    const Json& tombKeys = ArrayMember(root, "tombKeys");
    const Json& tombTicks = ArrayMember(root, "tombTicks");

    int skipped = 0;
    // Only indexes present in all four arrays form an item: with 3 keys and 2 raws, two items are
    // looked at and the third key is dropped without counting as skipped.
    const std::size_t count = std::min({keys.size(), kinds.size(), ticks.size(), raws.size()});
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!keys[i].is_string() || !IsKind(kinds[i]) || !IsTicks(ticks[i]) || !raws[i].is_string())
        {
            ++skipped;
            continue;
        }
        snapshot.AddValue(
            keys[i].get<std::string>(),
            ValueEntry{kinds[i].get<int>(), ticks[i].get<std::int64_t>(), raws[i].get<std::string>()});
    }
    const std::size_t tombCount = std::min(tombKeys.size(), tombTicks.size());
    for (std::size_t i = 0; i < tombCount; ++i)
    {
        if (!tombKeys[i].is_string() || !IsTicks(tombTicks[i]))
        {
            ++skipped;
            continue;
        }
        snapshot.AddTombstone(tombKeys[i].get<std::string>(), tombTicks[i].get<std::int64_t>());
    }
    if (skipped > 0)
        engine::Debug::LogError("QMSaving:: the cloud copy has " + std::to_string(skipped) +
                                " malformed items; they were left out and the rest was kept");
    return snapshot;
}

CloudSaveBytes QMSavingAndroid::Snapshot::ToBytes() const
{
    Json root;
    root["keys"] = keys;
    root["kinds"] = kinds;
    root["ticks"] = ticks;
    root["raws"] = raws;
    root["tombKeys"] = tombKeys;
    root["tombTicks"] = tombTicks;
    // Compact output without indentation. The replace handler puts U+FFFD in place of invalid
    // UTF-8 in a key or raw text, where the default handler would throw and stop the upload.
    std::string text = root.dump(-1, ' ', false, Json::error_handler_t::replace);
    return CloudSaveBytes(text.begin(), text.end());
}

bool QMSavingAndroid::CloudAvailable() const
{
    const QMSavingData* settings = QMSavingData::Load();
    const CloudSaveService& service = CloudSaveService::Instance();
    return settings && settings->useCloudSaveAndroid && service.IsSupported() && service.IsSignedIn();
}

void QMSavingAndroid::Pull(Callback _callback)
{
    Open(OperationType::Pull, std::move(_callback));
}
void QMSavingAndroid::Push(Callback _callback)
{
    Open(OperationType::Push, std::move(_callback));
}
void QMSavingAndroid::DeleteCloud(Callback _callback)
{
    Open(OperationType::Delete, std::move(_callback));
}

// Reduces both sides to the latest value and the latest mark per key, then drops values older than
// their mark. The order vectors keep keys in the order first seen, _a before _b, whereas the maps
// would sort them.
QMSavingAndroid::Snapshot QMSavingAndroid::MergeSnapshots(const Snapshot& _a, const Snapshot& _b)
{
    std::vector<std::string> valueOrder;
    std::map<std::string, ValueEntry> values;
    std::vector<std::string> tombOrder;
    std::map<std::string, std::int64_t> tombs;
    for (const Snapshot* side : {&_a, &_b})
    {
        for (std::size_t i = 0; i < side->keys.size(); ++i)
        {
            ValueEntry entry{side->kinds[i], side->ticks[i], side->raws[i]};
            // Only a strictly later time replaces an entry, so on a tie _a's version stays.
            // Duplicate keys within one side collapse the same way.
            auto it = values.find(side->keys[i]);
            if (it == values.end())
            {
                valueOrder.push_back(side->keys[i]);
                values.emplace(side->keys[i], std::move(entry));
            }
            else if (entry.ticks > it->second.ticks)
                it->second = std::move(entry);
        }
        for (std::size_t i = 0; i < side->tombKeys.size(); ++i)
        {
            auto it = tombs.find(side->tombKeys[i]);
            if (it == tombs.end())
            {
                tombOrder.push_back(side->tombKeys[i]);
                tombs.emplace(side->tombKeys[i], side->tombTicks[i]);
            }
            else if (side->tombTicks[i] > it->second)
                it->second = side->tombTicks[i];
        }
    }
    Snapshot merged;
    for (const std::string& key : valueOrder)
    {
        const ValueEntry& entry = values.at(key);
        // For a value at 100, a mark at 100 or earlier leaves it in and a mark at 101 removes it.
        auto mark = tombs.find(key);
        if (mark == tombs.end() || mark->second <= entry.ticks)
            merged.AddValue(key, entry);
    }
    for (const std::string& key : tombOrder)
        merged.AddTombstone(key, tombs.at(key));
    return merged;
}

// The value pass comes first and records its times, so the deletion pass compares each mark
// against them. With a local time of 40, a cloud value at 50 and a mark at 60, the value is
// written and then deleted again; with value and mark both at 60 the value stays.
void QMSavingAndroid::MergeIntoLocal(const Snapshot& _cloud, bool _preferLocal)
{
    for (std::size_t i = 0; i < _cloud.keys.size(); ++i)
    {
        const std::string& key = _cloud.keys[i];
        if (_cloud.ticks[i] <= LocalEffectiveTicks(key, _preferLocal) || IsLocalOnly(key))
            continue;
        const auto kind = static_cast<QMSaveStorage>(_cloud.kinds[i]);
        // The write comes before the metadata changes, so a refused text leaves the entry and its
        // time as they were.
        if (!QMSaveStorageIO::WriteRaw(key, kind, _cloud.raws[i]))
        {
            // The local value stays, with its own time, and replaces the unreadable one at the next upload.
            engine::Debug::LogWarning("QMSaving:: cloud value of '" + key + "' is not readable (\"" +
                                      _cloud.raws[i] + "\"); the local value is kept");
            continue;
        }
        QMSaveMetadata::SetEntry(key, kind, _cloud.ticks[i]);
        QMSaveMetadata::RemoveTombstone(key);
        ForgetCached(key);
    }
    for (std::size_t i = 0; i < _cloud.tombKeys.size(); ++i)
    {
        const std::string& key = _cloud.tombKeys[i];
        if (_cloud.tombTicks[i] <= LocalEffectiveTicks(key, _preferLocal) || IsLocalOnly(key))
            continue;
        // Store entry, write time and mark change together, since a metadata entry left behind
        // would be uploaded again by BuildLocalSnapshot. The mark takes the cloud's time, not the
        // current one, so merging the same copy again is a tie and does nothing.
        engine::PreferenceStore::DeleteKey(key);
        QMSaveMetadata::RemoveEntry(key);
        QMSaveMetadata::SetTombstone(key, _cloud.tombTicks[i]);
        ForgetCached(key);
    }
}

// For an upload, call it after the SeedTicks entries have been given a real time, because ticks
// are copied as they stand. Values are read from the store, not from the caches of the bound
// objects.
QMSavingAndroid::Snapshot QMSavingAndroid::BuildLocalSnapshot()
{
    Snapshot snapshot;
    for (const auto& [key, entry] : QMSaveMetadata::Entries())
        if (!IsLocalOnly(key))
            snapshot.AddValue(key, ValueEntry{static_cast<int>(entry.kind), entry.ticks,
                                              QMSaveStorageIO::ReadRaw(key, entry.kind)});
    for (const auto& [key, ticks] : QMSaveMetadata::Tombstones())
        if (!IsLocalOnly(key))
            snapshot.AddTombstone(key, ticks);
    return snapshot;
}

CloudResult QMSavingAndroid::MapStatus(CloudSaveStatus _status)
{
    switch (_status)
    {
    case CloudSaveStatus::Success:
        return CloudResult::Success;
    case CloudSaveStatus::Timeout:
        return CloudResult::NetworkError;
    case CloudSaveStatus::AuthenticationFailed:
        return CloudResult::NotSignedIn;
    default:
        return CloudResult::Error;
    }
}

const char* QMSavingAndroid::OperationName(OperationType _operation)
{
    switch (_operation)
    {
    case OperationType::Pull:
        return "Pull";
    case OperationType::Push:
        return "Push";
    case OperationType::Delete:
        return "Delete";
    }
    return "Pull";
}

void QMSavingAndroid::Open(OperationType _operation, Callback _callback)
{
    // NotSignedIn also covers an unsupported service, a missing settings asset and cloud saving
    // being switched off, since CloudAvailable folds them into one answer.
    if (!CloudAvailable())
    {
        Report(_callback, CloudResult::NotSignedIn);
        return;
    }
    // Load() is used without a null check because CloudAvailable has just returned true, which
    // requires the asset.
    const std::string name = QMSavingData::Load()->CloudFileName();
    Log(engine::TextFormat::Format(engine::CultureInfo::InvariantCulture(), "Open '{0}' for {1}", name,
                                   OperationName(_operation)));
    // The answer may come after this component is gone, so the callback holds a handle instead of
    // this and continues only if it still resolves.
    engine::Handle<QMSavingAndroid> self(this);
    CloudSaveService::Instance().Open(
        name, engine::CloudDataSource::ReadCacheOrNetwork, true, true,
        [self, _operation, _callback](CloudSaveStatus _status, const CloudSaveMetadata& _metadata)
        {
            if (QMSavingAndroid* saving = self.Get())
                saving->OnOpened(_operation, _callback, _status, _metadata);
        },
        [](const engine::CloudSaveConflict& _conflict) { ResolveServiceConflict(_conflict); });
}

void QMSavingAndroid::OnOpened(OperationType _operation, const Callback& _callback, CloudSaveStatus _status,
                               const CloudSaveMetadata& _metadata)
{
    if (_status != CloudSaveStatus::Success)
    {
        Log(std::string("Open failed: ") + CloudSaveService::StatusName(_status));
        Report(_callback, MapStatus(_status));
        return;
    }
    if (_operation == OperationType::Delete)
    {
        // Deletion needs no read or merge and leaves the local record alone. The callback uses
        // only static functions and captured values, so it reports even if the component is gone.
        CloudSaveService::Instance().Delete(_metadata,
                                            [_callback](CloudSaveStatus _deleted)
                                            {
                                                if (_deleted == CloudSaveStatus::Success)
                                                    Log("Cloud save deleted");
                                                else
                                                    Log(std::string("Delete failed: ") +
                                                        CloudSaveService::StatusName(_deleted));
                                                Report(_callback, MapStatus(_deleted));
                                            });
        return;
    }
    engine::Handle<QMSavingAndroid> self(this);
    CloudSaveService::Instance().Read(
        _metadata,
        [self, _operation, _callback, _metadata](CloudSaveStatus _read, const CloudSaveBytes& _bytes)
        {
            // A failed read has to stop here: going on without the bytes would look like an empty
            // cloud copy, and a push would then overwrite the real one.
            if (_read != CloudSaveStatus::Success)
            {
                Log(std::string("Read failed: ") + CloudSaveService::StatusName(_read));
                Report(_callback, MapStatus(_read));
                return;
            }
            if (QMSavingAndroid* saving = self.Get())
                saving->OnRead(_operation, _callback, _metadata, _bytes);
        });
}

void QMSavingAndroid::OnRead(OperationType _operation, const Callback& _callback,
                             const CloudSaveMetadata& _metadata, const CloudSaveBytes& _bytes)
{
    for (QMSaveBase* value : QMSaveRegistry::All())
        value->CatalogueIfPreExisting();
    Snapshot cloud = Snapshot::Parse(_bytes);

    const QMSavingData* settings = QMSavingData::Load();
    const FirstSyncResolution resolution =
        settings ? settings->firstSyncResolution : FirstSyncResolution::PreferLocal;
    // The prompt needs a listener and at least one differing seed. Without them, or once the
    // question has been answered this session, CustomPrompt falls through to the merge below and
    // acts as PreferLocal.
    if (resolution == FirstSyncResolution::CustomPrompt && !firstSyncResolvedThisSession &&
        !QMSavingManagement::onFirstSyncConflict.Empty() && ConflictsWithSeeds(cloud))
    {
        Log("First-sync conflict → raising OnFirstSyncConflict");
        std::map<std::string, std::string> raws;
        for (std::size_t i = 0; i < cloud.keys.size(); ++i)
            raws[cloud.keys[i]] = cloud.raws[i];
        engine::Handle<QMSavingAndroid> self(this);
        // The snapshot is captured by copy because the answer may arrive after OnRead has
        // returned. Until then nothing is merged or reported.
        auto conflict = std::make_shared<QMFirstSyncConflict>(
            std::move(raws), cloud.keys,
            [self, cloud, _operation, _callback, _metadata](bool _keepLocal)
            {
                if (QMSavingAndroid* saving = self.Get())
                {
                    saving->firstSyncResolvedThisSession = true;
                    saving->Merge(cloud, _keepLocal, _operation, _callback, _metadata);
                }
            });
        QMSavingManagement::onFirstSyncConflict.Invoke(conflict);
        return;
    }
    Merge(cloud, resolution != FirstSyncResolution::PreferCloud, _operation, _callback, _metadata);
}

// Both the direct path and the answered prompt end here. The merge must come first, since
// CompleteSync saves and uploads whatever the local record then holds.
void QMSavingAndroid::Merge(const Snapshot& _cloud, bool _preferLocal, OperationType _operation,
                            const Callback& _callback, const CloudSaveMetadata& _metadata)
{
    MergeIntoLocal(_cloud, _preferLocal);
    CompleteSync(_operation, _callback, _metadata);
}

void QMSavingAndroid::CompleteSync(OperationType _operation, const Callback& _callback,
                                   const CloudSaveMetadata& _metadata)
{
    // Saves the merged record for either operation. A pull stops after this and leaves seeded
    // entries unstamped, so a later merge can still apply the preference to them.
    QMSaveUtility::SaveAll();
    if (_operation == OperationType::Pull)
    {
        Log("Pull complete");
        Report(_callback, CloudResult::Success);
        return;
    }
    const engine::DateTime now = engine::DateTime::UtcNow();
    // Collected first so that SetEntry doesn't change the entries while the loop walks them.
    std::vector<std::pair<std::string, QMSaveStorage>> seeded;
    for (const auto& [key, entry] : QMSaveMetadata::Entries())
        if (entry.ticks == QMSaveMetadata::SeedTicks)
            seeded.emplace_back(key, entry.kind);
    // Seeds need a real time before the upload, because MergeSnapshots compares ticks as they
    // stand and has no case for SeedTicks. From here on these keys are merged by time, no longer
    // by preference.
    for (const auto& [key, kind] : seeded)
        QMSaveMetadata::SetEntry(key, kind, now.Ticks());
    QMSaveUtility::SaveAll();

    const std::string description = engine::TextFormat::Format(engine::CultureInfo::InvariantCulture(),
                                                               "QMSave {0:yyyy-MM-dd HH:mm} UTC", now);
    CloudSaveService::Instance().Commit(_metadata, description, BuildLocalSnapshot().ToBytes(),
                                        [_callback](CloudSaveStatus _status)
                                        {
                                            Log(std::string("Push commit: ") +
                                                CloudSaveService::StatusName(_status));
                                            Report(_callback, MapStatus(_status));
                                        });
}

// Joins the service's two versions of the saved game without touching the local record. Equal
// times keep the value from originalData, and a side that can't be parsed counts as empty, so the
// result then comes from the other side alone.
void QMSavingAndroid::ResolveServiceConflict(const engine::CloudSaveConflict& _conflict)
{
    Log("Resolving cloud conflict by per-key merge");
    Snapshot merged =
        MergeSnapshots(Snapshot::Parse(_conflict.originalData), Snapshot::Parse(_conflict.unmergedData));
    CloudSaveService::Instance().ResolveConflict(_conflict.id, _conflict.original, std::nullopt,
                                                 merged.ToBytes());
}

void QMSavingAndroid::Log(const std::string& _message)
{
    const QMSavingData* settings = QMSavingData::Load();
    if (settings && settings->verboseLogging)
        engine::Debug::Log("QMSaving:: " + _message);
}
