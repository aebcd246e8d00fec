#pragma once
#include <string>
#include <string_view>

namespace engine
{

// The text conventions of a culture. Only two exist: the invariant culture (the start-up default)
// and "en-GB". The current culture is process-wide: the engine runs its text work on the main thread.
class CultureInfo
{
public:
    static const CultureInfo& InvariantCulture();
    static const CultureInfo& EnGB();
    static const CultureInfo& CurrentCulture();
    static void SetCurrentCulture(const CultureInfo& _culture);
    // "en-GB" (any letter case), or "" / "invariant" for the invariant culture. An unknown name logs a
    // warning, leaves the culture as it is and returns false.
    static bool SetCurrentCulture(std::string_view _name);
    // Back to the invariant culture.
    static void Reset();

    CultureInfo(const CultureInfo&) = delete;
    CultureInfo& operator=(const CultureInfo&) = delete;

    // "" for the invariant culture.
    const std::string& Name() const { return name; }
    // Date then time, as TextFormat::FormatDate reads it: "dd/MM/yyyy HH:mm:ss" or "MM/dd/yyyy HH:mm:ss".
    const std::string& GeneralDatePattern() const { return generalDatePattern; }
    // True when dates are written day first (d/M/y), false for month first (M/d/y).
    bool DayBeforeMonth() const { return dayBeforeMonth; }
    const std::string& NumberGroupSeparator() const { return groupSeparator; }
    const std::string& NumberDecimalSeparator() const { return decimalSeparator; }

private:
    CultureInfo(std::string _name, std::string _generalDatePattern, bool _dayBeforeMonth);

    std::string name;
    std::string generalDatePattern;
    bool dayBeforeMonth;
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";
};

} // namespace engine
