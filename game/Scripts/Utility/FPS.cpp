/*
 * Measures frame rate and writes the figures to optional text widgets. Start resets the counters,
 * wires the reset button and builds the colour tags that Update needs. Each Update smooths the
 * frame time for the current, highest and lowest figures, while the averages divide counted frames
 * by elapsed real time. Each finished minute also fills one of five splits, and the fifth produces
 * their mean.
 */
#include "game/Scripts/Utility/FPS.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace
{
const engine::ComponentRegistration<FPS> registration("FPS");

constexpr const char* WhiteTag = "<color=#FFFFFFFF>";
constexpr int FramesPerCurrentText = 6;
constexpr double MinuteSeconds = 60.0;
// Must match the number of widgets SplitTexts returns, as it bounds the index into that array.
constexpr int SplitCount = 5;

// One decimal, halves away from zero.
float RoundTenth(float _value)
{
    // Worked out in double and narrowed at the end; 59.94 becomes 59.9.
    return static_cast<float>(std::round(static_cast<double>(_value) * 10.0) / 10.0);
}

void Write(engine::Text* _text, std::string _value)
{
    // A missing widget is ignored, so a layout may show only some of the figures.
    if (_text)
        _text->SetText(std::move(_value));
}

std::string Tag(engine::Color _colour)
{
    return "<color=#" + _colour.ToHtmlRGB() + ">";
}
} // namespace

void FPS::Reflect(engine::Fields& _fields)
{
    _fields.Field("currentText", currentText);
    _fields.Field("averageSecondsText", averageSecondsText);
    _fields.Field("lowestText", lowestText);
    _fields.Field("highestText", highestText);
    _fields.Field("averageMinutesText", averageMinutesText);
    _fields.Field("minutesSplitOneText", minutesSplitOneText);
    _fields.Field("minutesSplitTwoText", minutesSplitTwoText);
    _fields.Field("minutesSplitThreeText", minutesSplitThreeText);
    _fields.Field("minutesSplitFourText", minutesSplitFourText);
    _fields.Field("minutesSplitFiveText", minutesSplitFiveText);
    _fields.Field("averageMinutesSplitsText", averageMinutesSplitsText);
    _fields.Field("resetButton", resetButton);
    _fields.Field("secAvgInterval", secAvgInterval);
    _fields.Field("goodFPSColour", goodFPSColour);
    _fields.Field("averageFPSColour", averageFPSColour);
    _fields.Field("poorFPSColour", poorFPSColour);
}

void FPS::Start()
{
    ResetCounters();
    if (resetButton)
    {
        // Registered with this as owner, which lets OnDestroy remove exactly this counter's
        // listener.
        resetButton->onClick.Add([this] { ResetCounters(); }, this);
        wiredButton = resetButton;
    }
    goodColourTag = Tag(goodFPSColour);
    averageColourTag = Tag(averageFPSColour);
    poorColourTag = Tag(poorFPSColour);
}

void FPS::OnDestroy()
{
    // The handle gives null if the button was destroyed first, and then there is nothing to
    // unhook.
    if (engine::Button* button = wiredButton.Get())
        button->onClick.RemoveAll(this);
}

std::array<engine::Text*, 5> FPS::SplitTexts() const
{
    // The order matters: minuteSplitIndex picks the widget by position.
    return {minutesSplitOneText, minutesSplitTwoText, minutesSplitThreeText, minutesSplitFourText,
            minutesSplitFiveText};
}

const std::string& FPS::ColourTag(float _fps) const
{
    // 45 and above is good, and above 30 is average; exactly 30 counts as poor.
    if (_fps >= 45.0f)
        return goodColourTag;
    if (_fps > 30.0f)
        return averageColourTag;
    return poorColourTag;
}

void FPS::ResetCounters()
{
    // Both intervals start from the same reading. The smoothed deltaTime is deliberately absent
    // from the reset, so the current figure carries on without a jump.
    const double now = engine::Time::realtimeAsDouble();
    lastIntervalSeconds = now;
    lastIntervalMinutes = now;
    framesCountedSeconds = 0;
    framesCountedMinutes = 0;
    dontUpdateTextEveryFrame = 0;
    minuteSplitIndex = 0;
    totalSplitsFPS = 0.0f;
    highestFPS = 0.0f;
    // Starts far above real frame rates so that the next measured frame replaces it, just as 0
    // does for the highest.
    lowestFPS = 1000000.0f;

    // Placeholders use the fixed white tag because Start calls this before the coloured tags
    // exist.
    const std::string white = WhiteTag;
    Write(currentText, white + "FPS (CUR): --");
    Write(lowestText, white + "FPS (LOW): --");
    Write(highestText, white + "FPS (HIGH): --");
    Write(averageSecondsText, engine::TextFormat::Format("{0}FPS (AVG {1}SEC): --", white, secAvgInterval));
    Write(averageMinutesText, white + "FPS (AVG LAST 1MIN): --");
    std::array<engine::Text*, 5> splits = SplitTexts();
    for (int i = 0; i < SplitCount; ++i)
        Write(splits[i], engine::TextFormat::Format("{0}FPS (SPLIT{1}): --", white, i + 1));
    Write(averageMinutesSplitsText, white + "FPS (AVG 5MINS): --");
}

void FPS::Update()
{
    const float frameTime = engine::Time::unscaledDeltaTime();
    // The first sample seeds the smoothing: easing in from 0 would show a tenfold figure and latch it
    // as the highest.
    if (deltaTime <= 0.0f)
        deltaTime = frameTime;
    else
        deltaTime += (frameTime - deltaTime) * 0.1f;
    // A zero frame time gives no rate, and leaving here avoids dividing by zero; that frame is not
    // counted in the averages either.
    if (deltaTime <= 0.0f)
        return;
    currentFPS = RoundTenth(1.0f / deltaTime);

    // The text is rewritten on one frame in six to keep it readable, though currentFPS itself
    // changes every frame.
    if (dontUpdateTextEveryFrame == 0)
        Write(currentText,
              engine::TextFormat::Format("{0}FPS (CUR): {1}", ColourTag(currentFPS), currentFPS));
    dontUpdateTextEveryFrame = (dontUpdateTextEveryFrame + 1) % FramesPerCurrentText;
    if (currentFPS > highestFPS)
    {
        highestFPS = currentFPS;
        Write(highestText,
              engine::TextFormat::Format("{0}FPS (HIGH): {1}", ColourTag(highestFPS), highestFPS));
    }
    // Not an else branch: after a reset the first figure becomes both the highest and the lowest.
    if (currentFPS < lowestFPS)
    {
        lowestFPS = currentFPS;
        Write(lowestText, engine::TextFormat::Format("{0}FPS (LOW): {1}", ColourTag(lowestFPS), lowestFPS));
    }

    ++framesCountedSeconds;
    ++framesCountedMinutes;
    // Kept in double because a float would lose fractions of a second as the running time grows.
    const double now = engine::Time::realtimeAsDouble();
    timeNow = static_cast<float>(now);

    const double secondsElapsed = now - lastIntervalSeconds;
    if (secondsElapsed > secAvgInterval)
    {
        // Divides by the time that really passed, not the nominal interval: 61 frames in 1.02
        // seconds give 59.8.
        avgSeconds = RoundTenth(static_cast<float>(framesCountedSeconds / secondsElapsed));
        Write(averageSecondsText,
              engine::TextFormat::Format("{0}FPS (AVG {1}SEC): {2}", ColourTag(avgSeconds), secAvgInterval,
                                         avgSeconds));
        framesCountedSeconds = 0;
        lastIntervalSeconds = now;
    }

    const double minutesElapsed = now - lastIntervalMinutes;
    if (minutesElapsed > MinuteSeconds)
    {
        avgMinutes = static_cast<float>(framesCountedMinutes / minutesElapsed);
        roundedMinuteFPS = RoundTenth(avgMinutes);
        const std::string& tag = ColourTag(roundedMinuteFPS);
        Write(averageMinutesText,
              engine::TextFormat::Format("{0}FPS (AVG LAST 1MIN): {1}", tag, roundedMinuteFPS));
        // The index is still that of the minute just finished, and the label adds one so splits
        // read 1 to 5.
        Write(SplitTexts()[minuteSplitIndex],
              engine::TextFormat::Format("{0}FPS (SPLIT{1}): {2}", tag, minuteSplitIndex + 1,
                                         roundedMinuteFPS));
        // The mean is taken from the rounded splits: 60, 58, 59, 61 and 57 add up to 295 and give
        // 59.
        totalSplitsFPS += roundedMinuteFPS;
        if (++minuteSplitIndex >= SplitCount)
        {
            const float mean = RoundTenth(totalSplitsFPS / SplitCount);
            Write(averageMinutesSplitsText,
                  engine::TextFormat::Format("{0}FPS (AVG 5MINS): {1}", ColourTag(mean), mean));
            // A new round begins at split one; the old split texts stay on screen until their turn
            // comes to be overwritten.
            totalSplitsFPS = 0.0f;
            minuteSplitIndex = 0;
        }
        framesCountedMinutes = 0;
        lastIntervalMinutes = now;
    }
}
