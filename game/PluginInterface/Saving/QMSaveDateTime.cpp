/*
 * Keeps a date in the preference store as UTC text and hands it out as local time. The first Value
 * call after construction or Invalidate moves older stored forms to the current key, parses the
 * text and caches the UTC result; later calls just convert the cache. SetValue runs the other way:
 * to UTC, into the cache, out as canonical text, then the change notice. ToUtc and ToLocal sit on
 * these two paths and pin the extreme dates before a zone offset can move them.
 */
#include "game/PluginInterface/Saving/QMSaveDateTime.h"

#include <array>
#include <vector>

#include "engine/core/CultureInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::PreferenceStore;
using engine::TextFormat;
using engine::TimeSpan;

namespace
{
// The canonical text drops fractions, so the largest date reads back as its last whole second.
constexpr std::int64_t LastWholeSecondTicks = DateTime::MaxTicks - (TimeSpan::TicksPerSecond - 1);

// Covers the smallest date and the whole last second before the largest one. 9999-12-31 23:59:59
// read back from text has lost its fraction, equals LastWholeSecondTicks and so still counts as
// the largest date.
bool IsBound(DateTime _value)
{
    return _value.Ticks() == 0 || _value.Ticks() >= LastWholeSecondTicks;
}

// Empty parts are kept: "" gives one empty part and "1::2" gives three. The parts are views into
// _text, so its characters must outlive them.
std::vector<std::string_view> SplitColons(std::string_view _text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true)
    {
        std::size_t colon = _text.find(':', start);
        parts.push_back(
            _text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos)
            return parts;
        start = colon + 1;
    }
}

// The order of the tests matters: DaysInMonth is asked only once year and month are known to be in
// range. 2024, 2, 29 passes, 2023, 2, 29 does not.
bool IsValidDate(const std::array<int, 6>& _c)
{
    return _c[0] >= 1 && _c[0] <= 9999 && _c[1] >= 1 && _c[1] <= 12 && _c[2] >= 1 &&
           _c[2] <= DateTime::DaysInMonth(_c[0], _c[1]) && _c[3] >= 0 && _c[3] <= 23 && _c[4] >= 0 &&
           _c[4] <= 59 && _c[5] >= 0 && _c[5] <= 59;
}

std::array<int, 6> Components(DateTime _value)
{
    return {_value.Year(), _value.Month(), _value.Day(), _value.Hour(), _value.Minute(), _value.Second()};
}

// Goes through ToUtc, so an extreme date in culture text is pinned as well. _utc is left untouched
// when the text does not parse.
bool TryParseCulture(std::string_view _text, DateTime& _utc)
{
    DateTime parsed;
    if (!TextFormat::TryParseDate(_text, engine::CultureInfo::CurrentCulture(), parsed))
        return false;
    _utc = QMSaveDateTime::ToUtc(parsed);
    return true;
}
} // namespace

QMSaveDateTime& QMSaveDateTime::Get(const std::string& _key, DateTime _default, bool _saveToCloud)
{
    // The default is converted only when the key is not bound yet; a later call with another
    // default or cloud flag gets the object made first, unchanged.
    return QMSaveRegistry::Bind<QMSaveDateTime>(
        _key, [&] { return std::make_unique<QMSaveDateTime>(_key, ToUtc(_default), _saveToCloud); });
}

QMSaveDateTime& QMSaveDateTime::Get(const std::string& _key, bool _saveToCloud)
{
    return Get(_key, DateTime::MinValue(), _saveToCloud);
}

QMSaveDateTime::QMSaveDateTime(std::string _key, DateTime _defaultUtc, bool _saveToCloud)
    : QMSaveBase(std::move(_key), _saveToCloud), defaultValue(_defaultUtc), cachedValue(_defaultUtc)
{
}

DateTime QMSaveDateTime::Value()
{
    if (!isLoaded)
    {
        // Must come before the read below, since it may be what puts the text under Key().
        MigrateLegacy();
        WarnIfStoredAsOtherKind();
        std::string text = PreferenceStore::GetString(Key(), "");
        // A missing entry and an empty text both give the default, without a warning.
        cachedValue = text.empty() ? defaultValue : ParseStored(text, defaultValue, Key());
        isLoaded = true;
    }
    // The cache stays in UTC and is converted on each read, so no local form is held.
    return ToLocal(cachedValue);
}

void QMSaveDateTime::SetValue(DateTime _value)
{
    cachedValue = ToUtc(_value);
    // Keeps the next Value from loading over the new date. The cache is set before NotifyChanged,
    // so a listener that reads Value gets the new date.
    isLoaded = true;
    PreferenceStore::SetString(Key(), CanonicalText(cachedValue));
    NotifyChanged();
}

std::string QMSaveDateTime::CanonicalText(DateTime _utc)
{
    // The invariant culture keeps the number format the same on every device, whatever its
    // language settings.
    return TextFormat::Format(engine::CultureInfo::InvariantCulture(), "{0}:{1}:{2}:{3}:{4}:{5}", _utc.Year(),
                              _utc.Month(), _utc.Day(), _utc.Hour(), _utc.Minute(), _utc.Second());
}

// Checks the shape, not the ranges: "2024:13:1:0:0:0" counts as canonical, and ParseStored deals
// with the impossible month.
bool QMSaveDateTime::IsCanonical(std::string_view _text)
{
    std::vector<std::string_view> parts = SplitColons(_text);
    if (parts.size() != 6)
        return false;
    for (std::string_view part : parts)
    {
        int value = 0;
        if (!TextFormat::TryParseInt(part, value))
            return false;
    }
    return true;
}

DateTime QMSaveDateTime::ParseStored(std::string_view _text, DateTime _defaultUtc, const std::string& _key)
{
    std::vector<std::string_view> parts = SplitColons(_text);
    if (parts.size() == 6)
    {
        // Starts from the default, so a part that does not parse needs no further work. With a
        // default in March, "2024:x:5:7:4:9" becomes 2024-03-05 07:04:09 and patched triggers the
        // warning.
        std::array<int, 6> components = Components(_defaultUtc);
        bool patched = false;
        for (std::size_t i = 0; i < 6; ++i)
        {
            int value = 0;
            if (TextFormat::TryParseInt(parts[i], value))
                components[i] = value;
            else
                patched = true;
        }
        // Checked after patching, because readable parts can still form no real date.
        // "2023:2:30:0:0:0" fails here and goes on to the culture parse, then to the default.
        if (IsValidDate(components))
        {
            if (patched)
                engine::Debug::LogWarning("QMSave:: date '" + _key + "' has unreadable parts in \"" +
                                          std::string(_text) + "\"; they take the default's");
            return DateTime(components[0], components[1], components[2], components[3], components[4],
                            components[5], DateTimeKind::Utc);
        }
    }
    DateTime utc;
    if (TryParseCulture(_text, utc))
        return utc;
    engine::Debug::LogWarning("QMSave:: date '" + _key + "' holds \"" + std::string(_text) +
                              "\", which is not a date; the default is used");
    return _defaultUtc;
}

DateTime QMSaveDateTime::ToUtc(DateTime _value)
{
    // The extremes are fixed by hand because an offset would push them out of range or off their
    // value: two hours east of UTC, midnight of 0001-01-01 would fall before the smallest date. A
    // date anywhere in the last second becomes MaxTicks, which restores the fraction the text
    // dropped.
    if (IsBound(_value))
        return _value.Ticks() == 0 ? DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Utc)
                                   : DateTime::FromTicks(DateTime::MaxTicks, DateTimeKind::Utc);
    return _value.ToUniversalTime();
}

DateTime QMSaveDateTime::ToLocal(DateTime _utc)
{
    if (IsBound(_utc))
        return _utc.Ticks() == 0 ? DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Local)
                                 : DateTime::FromTicks(DateTime::MaxTicks, DateTimeKind::Local);
    // Sets the kind without moving the clock, so the conversion starts from UTC whatever kind the
    // argument carried.
    return DateTime::SpecifyKind(_utc, DateTimeKind::Utc).ToLocalTime();
}

// Tries the forms in a fixed order and stops at the first one found: an entry under the key
// itself, then "<key>Date", then the six separate parts. An existing entry under the key therefore
// wins over the older keys.
void QMSaveDateTime::MigrateLegacy()
{
    const std::string& key = Key();
    if (PreferenceStore::HasKey(key))
    {
        // An entry of another kind is left alone; Value checks for that right after this call.
        if (PreferenceStore::KindOf(key) != PreferenceStore::Kind::String)
            return;
        std::string text = PreferenceStore::GetString(key, "");
        DateTime utc;
        // Culture text is rewritten while the current culture can still read it. Text it cannot
        // read stays in the store, and ParseStored then falls back to the default.
        if (!text.empty() && !IsCanonical(text) && TryParseCulture(text, utc))
            PreferenceStore::SetString(key, CanonicalText(utc));
        return;
    }
    const std::string dateKey = key + "Date";
    if (PreferenceStore::HasKey(dateKey))
    {
        bool readable = PreferenceStore::KindOf(dateKey) == PreferenceStore::Kind::String;
        // Text moves over as it is, even in culture form. ParseStored reads it during this load,
        // and a later load finds it under the key and makes it canonical in the branch above.
        PreferenceStore::SetString(key, readable ? PreferenceStore::GetString(dateKey, "")
                                                 : CanonicalText(defaultValue));
        PreferenceStore::DeleteKey(dateKey);
        return;
    }
    static constexpr std::array<const char*, 6> suffixes = {"Year", "Month",  "Day",
                                                            "Hour", "Minute", "Second"};
    // The year alone decides whether the separate parts are used; without it the other five are
    // not looked at.
    if (!PreferenceStore::HasKey(key + suffixes[0]))
        return;
    // Parts missing from the store keep the default's value.
    std::array<int, 6> components = Components(defaultValue);
    for (std::size_t i = 0; i < suffixes.size(); ++i)
    {
        const std::string partKey = key + suffixes[i];
        if (PreferenceStore::HasKey(partKey))
            components[i] = PreferenceStore::GetInt(partKey, components[i]);
        PreferenceStore::DeleteKey(partKey);
    }
    if (IsValidDate(components))
    {
        // The parts are taken as UTC already, so no zone conversion is applied.
        PreferenceStore::SetString(
            key, CanonicalText(DateTime(components[0], components[1], components[2], components[3],
                                        components[4], components[5], DateTimeKind::Utc)));
    }
    else
    {
        engine::Debug::LogWarning("QMSave:: date '" + key +
                                  "' had an impossible date in its separate parts; the " + "default is kept");
        // Writing the default gives the key an entry, so later loads stop at the first branch. If
        // no default was given, the text is "1:1:1:0:0:0", which reads back as the smallest date.
        PreferenceStore::SetString(key, CanonicalText(defaultValue));
    }
}
