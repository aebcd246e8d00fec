/*
 * Keeps the current culture as one process-wide pointer and hands out references to two objects
 * that are built on first use. Reading turns a null pointer into the invariant culture, so callers
 * get a valid reference before anything has been set. Choosing by name lower-cases the text and
 * then goes through the overload that takes a reference.
 */
#include "engine/core/CultureInfo.h"

#include <atomic>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"

namespace engine
{
namespace
{
// Null means the invariant culture, so the default needs no start-up ordering.
std::atomic<const CultureInfo*> current{nullptr};
} // namespace

CultureInfo::CultureInfo(std::string _name, std::string _generalDatePattern, bool _dayBeforeMonth)
    : name(std::move(_name)), generalDatePattern(std::move(_generalDatePattern)),
      dayBeforeMonth(_dayBeforeMonth)
{
}

const CultureInfo& CultureInfo::InvariantCulture()
{
    static const CultureInfo invariant("", "MM/dd/yyyy HH:mm:ss", false);
    return invariant;
}

const CultureInfo& CultureInfo::EnGB()
{
    static const CultureInfo enGB("en-GB", "dd/MM/yyyy HH:mm:ss", true);
    return enGB;
}

const CultureInfo& CultureInfo::CurrentCulture()
{
    const CultureInfo* culture = current.load();
    return culture != nullptr ? *culture : InvariantCulture();
}

void CultureInfo::SetCurrentCulture(const CultureInfo& _culture)
{
    // Only the address is stored, so the culture passed in must stay alive while it is current;
    // the two built-in ones are function statics.
    current.store(&_culture);
}

bool CultureInfo::SetCurrentCulture(std::string_view _name)
{
    const std::string name = TextFormat::ToLowerInvariant(_name);
    if (name == "en-gb")
        SetCurrentCulture(EnGB());
    else if (name.empty() || name == "invariant")
        SetCurrentCulture(InvariantCulture());
    else
    {
        Debug::LogWarning(TextFormat::Format("CultureInfo: unknown culture '{0}'; keeping '{1}'", _name,
                                             CurrentCulture().Name()));
        return false;
    }
    return true;
}

void CultureInfo::Reset()
{
    current.store(nullptr);
}

} // namespace engine
