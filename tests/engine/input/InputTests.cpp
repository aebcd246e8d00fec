/*
 * Injects keys, touches and pointer moves between headless frames and checks what a behaviour's
 * Update then reads. Events injected before a frame become visible in that frame, so a test
 * injects first and then calls SeenDuringFrame, which runs one frame and brings the reading back
 * as a short string. The key and touch tests walk a table whose rows build on one another, because
 * the input state carries over from row to row. Engine state is static and shared, so the fixture
 * resets it before and after a test. The last test leaves frames aside and calls the
 * screen-to-world conversion directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

using namespace engine;

namespace
{
// Reads input the way game code does: in Update, between the frame's input step and its end.
class Reader : public Behaviour
{
public:
    // Empty between readings, so an Update outside SeenDuringFrame does nothing.
    std::function<void()> read;

protected:
    void Update() override
    {
        if (read)
            read();
    }
};

class InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        Debug::SetEchoToStderr(false);
    }
    void TearDown() override
    {
        Engine::ResetAll();
        Debug::SetEchoToStderr(true);
    }

    // Runs one frame and returns what _read saw during it.
    std::string SeenDuringFrame(std::function<std::string()> _read)
    {
        // This text survives if Update does not run, so a skipped frame fails the comparison with
        // a readable reason.
        std::string seen = "(no update)";
        // The object is made on first use and kept for the rest of the test, so later frames reuse
        // one reader.
        if (!reader)
            reader = GameObject::Create("reader")->AddComponent<Reader>();
        // The lambda holds references to this call's locals. That works because RunFrames runs
        // Update before this function returns.
        reader->read = [&] { seen = _read(); };
        HeadlessBackend::RunFrames(1);
        // Clearing the callback is required: seen and _read die with this call, and a later frame
        // would otherwise write through dangling references.
        reader->read = nullptr;
        return seen;
    }

    Handle<Reader> reader;

    // "D" down this frame, "H" held, "U" up this frame, "-" nothing.
    static std::string KeyState(KeyCode _key)
    {
        // Letters are appended in the fixed order D, H, U, so a fresh press reads "DH" because a
        // key that went down this frame also counts as held.
        std::string s;
        s += Input::GetKeyDown(_key) ? "D" : "";
        s += Input::GetKey(_key) ? "H" : "";
        s += Input::GetKeyUp(_key) ? "U" : "";
        return s.empty() ? "-" : s;
    }

    static std::string Phase(TouchPhase _p)
    {
        // Indexed by the enum's numeric value, so the order here must match the declaration order
        // of TouchPhase.
        const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        return names[static_cast<int>(_p)];
    }

    // The first touch of each frame, as "Phase x,y dx,dy", or "none".
    static std::string FirstTouch()
    {
        if (Input::touchCount() == 0)
            return "none";
        Touch t = Input::GetTouch(0);
        char buffer[96];
        // %g drops trailing zeros, so whole coordinates print as "100,200" and the tables can be
        // written without decimals.
        std::snprintf(buffer, sizeof buffer, "%s %g,%g %g,%g", Phase(t.phase).c_str(),
                      static_cast<double>(t.position.x), static_cast<double>(t.position.y),
                      static_cast<double>(t.deltaPosition.x), static_cast<double>(t.deltaPosition.y));
        return buffer;
    }
};
} // namespace

// A key changes state at most once in a frame, and a second change waits for the next one. The row
// order matters, since a row starts from the state its predecessor left.
TEST_F(InputTest, KeysChangeOncePerFrameSoNoPressIsLost)
{
    struct Frame
    {
        std::function<void()> inject;
        std::string escape;
    };
    const Frame frames[] = {
        {[] {}, "-"},
        {[] { Input::InjectKey(KeyCode::Escape, true); }, "DH"},
        {[] { Input::InjectKey(KeyCode::Escape, true); }, "H"}, // auto-repeat is no new press
        {[] { Input::InjectKey(KeyCode::Escape, false); }, "U"},
        {[] {}, "-"},
        // Pressed and released between two frames: down in one, up in the next.
        {[]
         {
             // Both events arrive before one frame. The press is shown first as "DH", and the
             // release is held over, giving "U" in the next row although that row injects nothing.
             Input::InjectKey(KeyCode::Escape, true);
             Input::InjectKey(KeyCode::Escape, false);
         },
         "DH"},
        {[] {}, "U"},
        // Released and pressed again: up, then a fresh press.
        {[] { Input::InjectKey(KeyCode::Escape, true); }, "DH"},
        {[]
         {
             // The key is still down from the row before, so the release shows as "U" now and the
             // new press as "DH" one frame later.
             Input::InjectKey(KeyCode::Escape, false);
             Input::InjectKey(KeyCode::Escape, true);
         },
         "U"},
        {[] {}, "DH"},
    };
    int i = 0;
    for (const Frame& f : frames)
    {
        f.inject();
        // P is never injected, so its constant "-" shows that Escape events do not leak into
        // another key.
        EXPECT_EQ(SeenDuringFrame([] { return KeyState(KeyCode::Escape) + " " + KeyState(KeyCode::P); }),
                  f.escape + " -")
            << "frame " << i;
        ++i;
    }
    // Names are matched without regard to case, "Back" is a second name for Escape, a bare digit
    // means the Alpha key, and an unknown name gives nullopt.
    EXPECT_EQ(KeyCodeFromName("escape"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("Back"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("q"), KeyCode::Q);
    EXPECT_EQ(KeyCodeFromName("F12"), KeyCode::F12);
    EXPECT_EQ(KeyCodeFromName("7"), KeyCode::Alpha7);
    EXPECT_EQ(KeyCodeFromName("Hyper"), std::nullopt);
    EXPECT_EQ(KeyCodeName(KeyCode::UpArrow), "UpArrow");
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndTheMouseStandsInForTouchZero)
{
    struct Frame
    {
        std::function<void()> inject;
        std::string touch;
        bool mouseDown;
    };
    const Frame frames[] = {
        {[] {
             Input::InjectPointer({100, 200}, true);
         },
         "Began 100,200 0,0", true},
        {[] {}, "Stationary 100,200 0,0", false},
        {[]
         {
             // Two moves in one frame merge into one. The delta runs from the last frame's 100,200
             // to the final 130,190, giving 30,-10 and not the last step's 20,-10.
             Input::InjectPointer({110, 200}, true);
             Input::InjectPointer({130, 190}, true);
         },
         "Moved 130,190 30,-10", false},
        {[] {
             Input::InjectPointer({130, 190}, true);
         },
         "Stationary 130,190 0,0", false},
        {[] {
             // The ending touch still carries its last movement: 140 - 130 = 10.
             Input::InjectPointer({140, 190}, false);
         },
         "Ended 140,190 10,0", false},
        {[] {}, "none", false},
        // A quick tap between two frames still shows a beginning and an end.
        {[]
         {
             // As with keys, the end is put off by a frame so that Began and Ended are both seen.
             Input::InjectPointer({5, 5}, true);
             Input::InjectPointer({5, 5}, false);
         },
         "Began 5,5 0,0", true},
        {[] {}, "Ended 5,5 0,0", false},
        {[] {}, "none", false},
    };
    int i = 0;
    for (const Frame& f : frames)
    {
        f.inject();
        EXPECT_EQ(
            SeenDuringFrame([] { return FirstTouch() + (Input::GetMouseButtonDown(0) ? " pressed" : ""); }),
            f.touch + (f.mouseDown ? " pressed" : ""))
            << "frame " << i;
        ++i;
    }

    // Real fingers keep their own ids; a cancel ends them all.
    Input::InjectTouch(11, {1, 1}, TouchPhase::Began);
    Input::InjectTouch(12, {2, 2}, TouchPhase::Began);
    EXPECT_EQ(SeenDuringFrame(
                  [] {
                      return std::to_string(Input::touchCount()) + " " +
                             std::to_string(Input::GetTouch(1).fingerId);
                  }),
              "2 12");
    // Cancellation shows at once, without a frame in between. The touches stay readable as
    // Canceled until the next frame removes them.
    Input::CancelAll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    HeadlessBackend::RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    // Emptying the history first ties the message found below to this out-of-range call, which
    // returns a touch with fingerId -1.
    Debug::ClearHistory();
    EXPECT_EQ(Input::GetTouch(3).fingerId, -1);
    EXPECT_TRUE(Debug::HistoryContains("out of range"));
}

TEST_F(InputTest, ScreenPointsProjectThroughTheCamera)
{
    // The stand-in camera: 60 degrees vertically, so the top edge at depth 2 is 2 tan 30 up.
    Screen::SetSize(1920, 1080);
    Vector3 centre = Input::ScreenToWorldPoint({960, 540, 2});
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.z, 2.0f, 1e-5f);
    Vector3 topRight = Input::ScreenToWorldPoint({1920, 1080, 2});
    // 2 * tan 30° is about 1.155. Sideways it is scaled by 1920/1080, giving about 2.053. Both are
    // positive, so screen y grows upwards.
    float up = 2.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(topRight.y, up, 1e-4f);
    EXPECT_NEAR(topRight.x, up * 1920.0f / 1080.0f, 1e-4f);

    Input::SetProjector([](Vector2 _p, float _depth) { return Vector3{_p.x, _p.y, -_depth}; });
    EXPECT_EQ(Input::ScreenToWorldPoint({3, 4, 5}), Vector3(3, 4, -5));
    Input::ClearProjector();
    EXPECT_NEAR(Input::ScreenToWorldPoint({960, 540, 7}).z, 7.0f, 1e-5f);
}
