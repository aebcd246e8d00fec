#pragma once
#include <string>
#include <string_view>

#include "game/PluginInterface/Saving/QMSaveStorage.h"

// One typed value bound to one key of the preference store. Every key maps to exactly one value object
// (see QMSaveRegistry); the concrete classes add the cached, typed view.
class QMSaveBase
{
public:
    virtual ~QMSaveBase();
    QMSaveBase(const QMSaveBase&) = delete;
    QMSaveBase& operator=(const QMSaveBase&) = delete;

    const std::string& Key() const { return key; }
    bool SaveToCloud() const { return saveToCloud; }

    virtual QMSaveStorage Storage() const = 0;
    // Forgets the cached value so the next read loads the entry again.
    virtual void Invalidate() = 0;

    // Gives a value that the store held before any write time was recorded a seed time stamp, so a
    // cloud merge can tell it apart from a value never written here.
    void CatalogueIfPreExisting();
    void Delete();

protected:
    // Throws std::invalid_argument for an empty key.
    QMSaveBase(std::string _key, bool _saveToCloud);

    // After every write: stamps the write time of a cloud value and tells the listeners.
    void NotifyChanged();
    // Logs once per load when the store holds the key as another kind of entry, whose read then gives
    // the default.
    void WarnIfStoredAsOtherKind() const;

private:
    std::string key;
    bool saveToCloud;
};
