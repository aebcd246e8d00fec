/*
 * Checks that designer JSON fills the interface components through their Reflect methods, and that
 * the type registry creates each listed widget by name. Data goes through the fixture's Read,
 * which runs a component's Reflect against a JsonReader and hands back the number of errors. The
 * animation part then runs the same Reflect against a JsonWriter and feeds the result into a
 * second component, so both directions have to agree on keys and enum names.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace
{
class UiFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        // The echo setting is static and outlasts the fixture, so TearDown has to turn it back on.
        Debug::SetEchoToStderr(false);
    }
    void TearDown() override
    {
        Engine::ResetAll();
        Debug::SetEchoToStderr(true);
    }

    // Reads designer data into a component the way a scene does (the values pass); returns the errors.
    static int Read(const std::string& _json, Component& _into, const char* _type)
    {
        // parse throws on malformed JSON, so a typo in a test's literal ends the test instead of
        // adding to the count.
        nlohmann::json data = nlohmann::json::parse(_json);
        JsonReader reader(data, "test.json", "Canvas/Widget", _type, JsonReader::Pass::Values, nullptr);
        _into.Reflect(reader);
        // A key that no field asked for can be recognised only after Reflect has visited the
        // fields, so Finish comes after it and before the count is taken.
        reader.Finish();
        return reader.errorCount();
    }
};
} // namespace

TEST_F(UiFieldsTest, DesignerDataReadsIntoTheWidgetsAndWritesBackTheSame)
{
    GameObject* go = GameObject::CreateWith<RectTransform>("Widget");
    auto* image = go->AddComponent<Image>();
    // The fillAmount of 1.5 is out of range but not an error: the count stays 0 and the value is
    // clamped to 1.
    EXPECT_EQ(Read(R"({"sprite": "ui/bar", "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 1.5,
                      "color": "#FF000080", "raycastTarget": false})",
                   *image, "Image"),
              0);
    EXPECT_EQ(image->sprite, "ui/bar");
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f); // kept in range
    // Alpha 80 in hex is 128, and 128 / 255 is about 0.502, hence the tolerance.
    EXPECT_NEAR(image->color.a, 0.5f, 0.01f);
    EXPECT_FALSE(image->raycastTarget);

    // CreateWith<RectTransform> made this object's transform a RectTransform, which is what makes
    // the downcast valid.
    auto* rect = static_cast<RectTransform*>(go->transform());
    EXPECT_EQ(Read(R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-200, 0], "pivot": [0.5, 1]})",
                   *rect, "RectTransform"),
              0);
    EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect->sizeDelta(), Vector2(-200, 0));

    // A misspelt field and an unknown enum member are reported, not silently dropped.
    auto* text = go->AddComponent<Text>();
    // One error is for the key "fontsize", the other for the value "Middle". Neither stops the
    // valid "text" from being read.
    EXPECT_EQ(
        Read(R"({"text": "<color=red>x</color>", "fontsize": 40, "alignment": "Middle"})", *text, "Text"), 2);
    EXPECT_EQ(text->text(), "<color=red>x</color>");

    // An authored clip survives a write and a read.
    auto* animation = go->AddComponent<Animation>();
    EXPECT_EQ(Read(R"({"clips": [{"name": "ShowHUD", "length": 0.5, "tracks": [
                         {"path": "Gauge", "property": "Scale", "keys": [{"time": 0, "value": [0]}, {"time": 0.5, "value": [1]}]}],
                       "events": [{"time": 0.5, "function": "Shown", "intParameter": 2}]}],
                      "playAutomatically": true})",
                   *animation, "Animation"),
              0);
    nlohmann::json written;
    JsonWriter writer(written, nullptr);
    animation->Reflect(writer);
    auto* copy = GameObject::CreateWith<RectTransform>("Copy")->AddComponent<Animation>();
    // Zero errors here means the writer produced nothing that the reader rejects.
    EXPECT_EQ(Read(written.dump(), *copy, "Animation"), 0);
    // The size checks are ASSERTs because the lines after them index into the lists.
    ASSERT_EQ(copy->clips.size(), 1u);
    const AnimationClip& c = copy->clips[0];
    EXPECT_EQ(c.name, "ShowHUD");
    ASSERT_EQ(c.tracks.size(), 1u);
    EXPECT_EQ(c.tracks[0].property, AnimationTrack::Property::Scale);
    EXPECT_EQ(c.tracks[0].keys[1].value, std::vector<float>{1.0f});
    EXPECT_EQ(c.events[0].function, "Shown");
    EXPECT_EQ(c.events[0].intParameter, 2);
    EXPECT_TRUE(copy->playAutomatically);
}

TEST_F(UiFieldsTest, EveryWidgetIsRegisteredUnderItsOwnName)
{
    for (const char* name :
         {"RectTransform", "Canvas", "CanvasGroup", "Image", "Text", "Button", "Toggle", "Slider",
          "ScrollRect", "EventTrigger", "RectMask", "RaycastHole", "VerticalLayoutGroup",
          "HorizontalLayoutGroup", "GridLayoutGroup", "Animation", "Animator"})
    {
        auto component = TypeRegistry::CreateComponent(name);
        // The next line dereferences the component, so a missing type has to stop the test here.
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(TypeRegistry::TypeNameOf(*component), name);
    }
    EXPECT_TRUE(TypeRegistry::IsTransformType("RectTransform"));
    EXPECT_TRUE(TypeRegistry::Conflicts().empty());
}
