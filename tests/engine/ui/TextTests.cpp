#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace
{
// A compact picture of runs: text or [sprite], colour as #RRGGBB (or "-"), size as scale+offset,
// link after '@'.
std::string Describe(const std::vector<TextRun>& _runs)
{
    std::string out;
    for (const TextRun& r : _runs)
    {
        if (!out.empty())
            out += " | ";
        out += r.sprite.empty() ? "'" + r.text + "'" : "[" + r.sprite + "]";
        out += " " + (r.color ? "#" + r.color->ToHtmlRGB() : std::string("-"));
        // The size is left out when it is the inherited one. A relative size shows up in the scale
        // and an absolute one as scale 0 with an offset: 60% gives "x0.6+0" and 30 gives "x0+30".
        if (r.sizeScale != 1.0f || r.sizeOffset != 0.0f)
        {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, " x%g%+g", static_cast<double>(r.sizeScale),
                          static_cast<double>(r.sizeOffset));
            out += buffer;
        }
        if (!r.link.empty())
            out += " @" + r.link;
        if (r.bold)
            out += " b";
    }
    return out;
}

struct ParseCase
{
    const char* text;
    // The expected runs in the form that Describe writes.
    const char* runs;
};

class TextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        canvas = UiTestScene::Canvas();
    }
    void TearDown() override { Engine::ResetAll(); }

    // The font size may be set after the text, since the layout is worked out when a test asks for
    // it.
    Text* Label(Vector2 _size, std::string _text, float _fontSize = 20.0f)
    {
        RectTransform* rt = UiTestScene::Rect("label", canvas->transform(), {}, _size);
        auto* text = rt->gameObject()->AddComponent<Text>();
        text->SetText(std::move(_text));
        text->fontSize = _fontSize;
        return text;
    }

    GameObject* canvas = nullptr;
};
} // namespace

TEST(RichTextTest, TagsBecomeStyledRunsAndAnythingElseStaysText)
{
    // Styles nest: after the inner colour closes, the text returns to the outer one and not to the
    // default. A tag that cannot be parsed is kept as literal text, so nothing the author typed
    // disappears, while a sprite without a colour of its own comes out white.
    const ParseCase cases[] = {
        {"plain", "'plain' -"},
        {"<color=green>WON</color> 3", "'WON' #00FF00 | ' 3' -"},
        {"<color=#66ff00>+50</color>", "'+50' #66FF00"},
        {"<color=\"#ffba00\">gold</color>", "'gold' #FFBA00"},
        {"<#ff0000>red</color>", "'red' #FF0000"},
        {"<color=red>a<color=grey>b</color>c</color>d", "'a' #FF0000 | 'b' #808080 | 'c' #FF0000 | 'd' -"},
        {"2<size=60%>ND", "'2' - | 'ND' - x0.6+0"},
        {"<size=30>big</size><size=+10>more</size><size=1.5em>em",
         "'big' - x0+30 | 'more' - x1+10 | 'em' - x1.5+0"},
        {"x500 <sprite name=\"Coin\">", "'x500 ' - | [Coin] #FFFFFF"},
        {"<sprite=\"Gem\"><sprite name=Coin>", "[Gem] #FFFFFF | [Coin] #FFFFFF"},
        {"<link=\"https://example.org\">site</link> end", "'site' - @https://example.org | ' end' -"},
        {"<b>bold</b> no", "'bold' - b | ' no' -"},
        {"one<br>two", "'one\ntwo' -"},
        // Not tags: an unknown name, a colour that does not parse, an unclosed bracket, a stray '<'.
        {"<blink>x</blink>", "'<blink>x</blink>' -"},
        {"<color=notacolour>x", "'<color=notacolour>x' -"},
        {"a < b <color=red>c", "'a < b ' - | 'c' #FF0000"},
        {"tail <color=red", "'tail <color=red' -"},
        {"<sprite name=\"Coin>", "'<sprite name=\"Coin>' -"},
        // Closing tags without an opening one are dropped.
        {"</color></size>ok", "'ok' -"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(RichText::Parse(c.text)), c.runs) << c.text;
    // The sprite leaves nothing behind, but the space before it is kept, hence the trailing blank.
    EXPECT_EQ(RichText::StripTags("<color=#66ff00>12,500</color> <sprite name=\"Coin\">"), "12,500 ");
}

TEST_F(TextTest, PreferredHeightIsLinesTimesSizeTimesOnePointTwo)
{
    // Each character is half the size wide: 10 pixels at size 20, so 10 characters fill a 100-wide box.
    const struct
    {
        const char* text;
        float width;
        bool wrap;
        int lines;
    } cases[] = {
        {"", 100, true, 0},
        {"short", 100, true, 1},
        {"two\nlines", 100, true, 2},
        {"ends with a break\n", 400, true, 2},
        {"wrap these words now", 100, true, 2}, // "wrap these" is exactly 100 wide
        {"wrap these words now please", 100, true, 3},
        {"wrap these words now", 100, false, 1},
        {"abcdefghijklmnopqrstuvwxy", 100, true, 3}, // one long word broken between characters
        {"<color=red>coloured</color> text", 400, true, 1},
    };
    for (const auto& c : cases)
    {
        Text* t = Label({c.width, 500}, c.text);
        t->wrapping = c.wrap;
        // Each line at size 20 is 24 pixels high. The 25 letters without a space break into 10 +
        // 10 + 5, which makes 3 lines or 72 pixels.
        EXPECT_NEAR(t->preferredHeight(), static_cast<float>(c.lines) * 20.0f * 1.2f, 1e-3f) << c.text;
        // Empty text has no lines at all, while a closing line break opens another, empty one that
        // counts.
        EXPECT_EQ(static_cast<int>(t->Layout().lines.size()), c.lines) << c.text;
    }
    Text* t = Label({1000, 100}, "<size=200%>BIG</size> small");
    // The tallest run sets the height of the line: 200% of 20 is 40, which gives 48. The width
    // adds 3 characters of 20 and 6 of 10, the space included, for 120.
    EXPECT_NEAR(t->preferredHeight(), 40.0f * 1.2f, 1e-3f);
    EXPECT_NEAR(t->preferredWidth(), 3 * 20.0f + 6 * 10.0f, 1e-3f);
}

TEST_F(TextTest, BestFitPicksTheLargestWholeSizeThatFits)
{
    // "0123456789" is 5 x size wide and 1.2 x size tall.
    Text* t = Label({300, 100}, "0123456789");
    t->wrapping = false;
    t->autoSize = true;
    t->fontSizeMin = 10;
    t->fontSizeMax = 100;
    // The width decides here: 300 / 5 = 60, and the height of 72 still fits into 100.
    EXPECT_FLOAT_EQ(t->resolvedFontSize(), 60.0f);
    static_cast<RectTransform*>(t->transform())->SetSizeDelta({1000, 60});
    // Now the height decides: 60 / 1.2 = 50, although the width would allow 200.
    EXPECT_FLOAT_EQ(t->resolvedFontSize(), 50.0f);
    static_cast<RectTransform*>(t->transform())->SetSizeDelta({10, 10});
    EXPECT_FLOAT_EQ(t->resolvedFontSize(), 10.0f); // nothing fits: the smallest
    t->autoSize = false;
    // With best fit off, the label's own size of 20 counts again and the limits are ignored.
    EXPECT_FLOAT_EQ(t->resolvedFontSize(), 20.0f);
}

TEST_F(TextTest, ALinkIsFoundUnderThePointOnly)
{
    // Centred 400 x 24 box: x 760..1160, y 528..552; characters 10 wide.
    Text* t = Label({400, 24}, "see <link=\"https://example.org/help\">help</link> now");
    // Four characters come before the link, so it covers x 800 to 840 and the point at 805 is on
    // its first letter. The point at 775 is still in the word before it, and y 600 lies above the
    // box.
    EXPECT_EQ(t->FindLinkAt({760 + 45, 540}), "https://example.org/help");
    EXPECT_EQ(t->FindLinkAt({760 + 15, 540}), "");
    EXPECT_EQ(t->FindLinkAt({760 + 45, 600}), "");
    t->alignment = TextAnchor::MiddleRight; // the line (12 characters, 120 wide) moves to the right
    EXPECT_EQ(t->FindLinkAt({760 + 45, 540}), "");
    // The line now starts at 1160 - 120 = 1040, so the link covers x 1080 to 1120 and is hit at
    // 1085. The old point at 805 has no text under it any more.
    EXPECT_EQ(t->FindLinkAt({1160 - 120 + 45, 540}), "https://example.org/help");
}
