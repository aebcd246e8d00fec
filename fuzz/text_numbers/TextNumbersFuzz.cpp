// Date and number texts as saved values and data give them: whatever one reader accepts, the invariant
// writer writes back and the reader reads again as the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/core/CultureInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/TextFormat.h"
#include "engine/core/TimeSpan.h"

using engine::TextFormat;

namespace
{
// NaN compares unequal even to itself, so two NaNs are counted as the same value here. Zero and
// minus zero pass too, because == does not tell them apart.
template <typename F> bool SameFloat(F _a, F _b)
{
    return (std::isnan(_a) && std::isnan(_b)) || _a == _b;
}

void Dates(std::string_view _text, const engine::CultureInfo& _culture)
{
    engine::DateTime date;
    if (!TextFormat::TryParseDate(_text, _culture, date))
    {
        // The output is checked on refusal as well: a reader must not leave a half-read date
        // behind.
        FUZZ_CHECK(date.Ticks() == engine::DateTime::MinValue().Ticks(), "a refused date leaves MinValue");
        return;
    }
    const std::string again = TextFormat::FormatDate(date, "yyyy-MM-ddTHH:mm:ss");
    engine::DateTime reread;
    FUZZ_CHECK(TextFormat::TryParseDate(again, _culture, reread), again);
    // The written form stops at whole seconds, so the fraction is taken off the expected value: a
    // date at 12:00:00.75 must come back as 12:00:00.
    FUZZ_CHECK(reread.Ticks() == date.Ticks() - date.Ticks() % engine::TimeSpan::TicksPerSecond, again);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    // The view has no closing zero and may hold zero bytes, so the readers must go by its length.
    const std::string_view text(reinterpret_cast<const char*>(_data), _size);

    float f = 0;
    if (TextFormat::TryParseFloat(text, f))
    {
        float back = 0;
        const std::string written = TextFormat::FloatToString(f);
        // The parse stands first in the condition because it fills the value that SameFloat then
        // compares.
        FUZZ_CHECK(TextFormat::TryParseFloat(written, back) && SameFloat(back, f), written);
    }
    double d = 0;
    if (TextFormat::TryParseDouble(text, d))
    {
        double back = 0;
        const std::string written = TextFormat::DoubleToString(d);
        FUZZ_CHECK(TextFormat::TryParseDouble(written, back) && SameFloat(back, d), written);
    }
    int i = 0;
    if (TextFormat::TryParseInt(text, i))
    {
        int back = 0;
        FUZZ_CHECK(TextFormat::TryParseInt(TextFormat::IntToString(i), back) && back == i, text);
    }
    std::int64_t l = 0;
    if (TextFormat::TryParseInt64(text, l))
    {
        std::int64_t back = 0;
        FUZZ_CHECK(TextFormat::TryParseInt64(TextFormat::IntToString(l), back) && back == l, text);
    }
    std::int16_t s = 0;
    if (TextFormat::TryParseInt16(text, s))
    {
        std::int16_t back = 0;
        FUZZ_CHECK(TextFormat::TryParseInt16(TextFormat::IntToString(s), back) && back == s, text);
    }
    bool b = false;
    if (TextFormat::TryParseBool(text, b))
    {
        // Starts as the opposite value, so a reader that reports success without writing its
        // result fails the check.
        bool back = !b;
        FUZZ_CHECK(TextFormat::TryParseBool(TextFormat::BoolToString(b), back) && back == b, text);
    }
    // The same text goes through both cultures, and the year-first form written by Dates must be
    // readable under each.
    Dates(text, engine::CultureInfo::EnGB());
    Dates(text, engine::CultureInfo::InvariantCulture());
    return 0;
}
