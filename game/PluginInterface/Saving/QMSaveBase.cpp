/*
 * Keeps a stored value's side records in step with its entry in the preference store. After a
 * write or a deletion, a cloud value's metadata is updated first and the registry's listeners are
 * told last. The typed subclasses do the reading and writing and supply the storage kind.
 */
#include "game/PluginInterface/Saving/QMSaveBase.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/PluginInterface/Saving/QMSaveMetadata.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"

namespace
{
// String is handled after the switch, so the function returns a kind on every path.
engine::PreferenceStore::Kind EntryKind(QMSaveStorage _storage)
{
    switch (_storage)
    {
    case QMSaveStorage::Int:
        return engine::PreferenceStore::Kind::Int;
    case QMSaveStorage::Float:
        return engine::PreferenceStore::Kind::Float;
    case QMSaveStorage::String:
        break;
    }
    return engine::PreferenceStore::Kind::String;
}

const char* EntryKindName(engine::PreferenceStore::Kind _kind)
{
    switch (_kind)
    {
    case engine::PreferenceStore::Kind::Int:
        return "int";
    case engine::PreferenceStore::Kind::Float:
        return "float";
    case engine::PreferenceStore::Kind::String:
        break;
    }
    return "string";
}
} // namespace

QMSaveBase::QMSaveBase(std::string _key, bool _saveToCloud) : key(std::move(_key)), saveToCloud(_saveToCloud)
{
    if (key.empty())
        throw std::invalid_argument("QMSave key cannot be null or empty. (Parameter '_key')");
}

QMSaveBase::~QMSaveBase() = default;

// Must be called on a finished object, not from the base constructor, where Storage() is still
// pure virtual.
void QMSaveBase::CatalogueIfPreExisting()
{
    if (saveToCloud && engine::PreferenceStore::HasKey(key))
        QMSaveMetadata::SeedIfAbsent(key, Storage());
}

void QMSaveBase::Delete()
{
    engine::PreferenceStore::DeleteKey(key);
    if (saveToCloud)
        QMSaveMetadata::MarkDeleted(key);
    // The cache is dropped before the listeners run, so one that reads the value loads it again
    // and does not see the deleted one.
    Invalidate();
    QMSaveRegistry::onKeyChanged.Invoke(key);
}

void QMSaveBase::NotifyChanged()
{
    if (saveToCloud)
        QMSaveMetadata::Stamp(key, Storage());
    QMSaveRegistry::onKeyChanged.Invoke(key);
}

void QMSaveBase::WarnIfStoredAsOtherKind() const
{
    // A key with no entry gives no kind and so no warning.
    auto stored = engine::PreferenceStore::KindOf(key);
    if (stored && *stored != EntryKind(Storage()))
        engine::Debug::LogWarning("QMSave:: key '" + key + "' holds a " + EntryKindName(*stored) +
                                  " entry but is read as " + EntryKindName(EntryKind(Storage())) +
                                  "; the default is used");
}
