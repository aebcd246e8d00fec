#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace engine
{
class Button;
class Text;
} // namespace engine

// An on-screen frame-rate counter for the makers: the current figure, the highest and lowest seen,
// the average of the last interval, of the last minute, of five one-minute splits and of the five.
class FPS : public engine::Behaviour
{
public:
    void Reflect(engine::Fields& _fields) override;
    void ResetCounters();

    engine::Text* currentText = nullptr;
    engine::Text* averageSecondsText = nullptr;
    engine::Text* lowestText = nullptr;
    engine::Text* highestText = nullptr;
    engine::Text* averageMinutesText = nullptr;
    engine::Text* minutesSplitOneText = nullptr;
    engine::Text* minutesSplitTwoText = nullptr;
    engine::Text* minutesSplitThreeText = nullptr;
    engine::Text* minutesSplitFourText = nullptr;
    engine::Text* minutesSplitFiveText = nullptr;
    engine::Text* averageMinutesSplitsText = nullptr;
    engine::Button* resetButton = nullptr;

    int framesCountedSeconds = 0;
    int framesCountedMinutes = 0;
    int dontUpdateTextEveryFrame = 0;
    int minuteSplitIndex = 0;
    float secAvgInterval = 1.0f;
    float deltaTime = 0.0f;
    float avgSeconds = 0.0f;
    float avgMinutes = 0.0f;
    float timeNow = 0.0f;
    float currentFPS = 0.0f;
    float highestFPS = 0.0f;
    float lowestFPS = 1000000.0f;
    float totalSplitsFPS = 0.0f;
    float roundedMinuteFPS = 0.0f;
    double lastIntervalSeconds = 0.0;
    double lastIntervalMinutes = 0.0;

    engine::Color goodFPSColour = engine::Color::green();
    engine::Color averageFPSColour = engine::Color::yellow();
    engine::Color poorFPSColour = engine::Color::red();
    std::string goodColourTag;
    std::string averageColourTag;
    std::string poorColourTag;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    const std::string& ColourTag(float _fps) const;
    std::array<engine::Text*, 5> SplitTexts() const;

    // The button our reset listener sits on, so it can be taken off if the counter goes first.
    engine::Handle<engine::Button> wiredButton;
};
