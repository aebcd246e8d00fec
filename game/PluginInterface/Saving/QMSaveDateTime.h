#pragma once
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "game/PluginInterface/Saving/QMSaveBase.h"

// A date kept as a culture-free UTC text, "year:month:day:hour:minute:second" without leading zeros
// (2024-03-05 07:04:09 UTC is "2024:3:5:7:4:9"); fractions of a second are not kept. Read back as local
// time. The smallest and largest dates stay themselves through every zone conversion, so "never" and
// "not pending" read back unchanged wherever the device is.
class QMSaveDateTime final : public QMSaveBase
{
public:
    // A default of unspecified kind counts as local time; without one the default is the smallest date.
    static QMSaveDateTime& Get(const std::string& _key, engine::DateTime _default, bool _saveToCloud);
    static QMSaveDateTime& Get(const std::string& _key, bool _saveToCloud);

    QMSaveDateTime(std::string _key, engine::DateTime _defaultUtc, bool _saveToCloud);

    // Local time.
    engine::DateTime Value();
    // Any kind; stored as its UTC form.
    void SetValue(engine::DateTime _value);

    QMSaveStorage Storage() const override { return QMSaveStorage::String; }
    void Invalidate() override { isLoaded = false; }

    static std::string CanonicalText(engine::DateTime _utc);
    // Six ':'-separated parts that all read as integers.
    static bool IsCanonical(std::string_view _text);
    // The stored text as a UTC date: the canonical form part by part (a part that is not a number takes
    // the default's), else a local date in the current culture, else the default.
    static engine::DateTime ParseStored(std::string_view _text, engine::DateTime _defaultUtc,
                                        const std::string& _key);

    static engine::DateTime ToUtc(engine::DateTime _value);
    static engine::DateTime ToLocal(engine::DateTime _utc);

private:
    // Rewrites the older stored forms of the key (a culture text, "<key>Date", "<key>Year".."<key>Second").
    void MigrateLegacy();

    engine::DateTime defaultValue;
    engine::DateTime cachedValue;
    bool isLoaded = false;
};
