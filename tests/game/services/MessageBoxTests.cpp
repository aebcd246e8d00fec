// The message box's queue, panel and answers, on a panel built like the menu scene's.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/NMenu/MenuComponents/QMMsgBox.h"

namespace
{
// Drives the message box by hand on a panel built in SetUp. Show puts a message in the queue,
// OnUpdate brings the first one up, and a press on a button runs its handler and moves on to the
// next message. Handlers made by Record write to answers, so a test can check who was answered,
// with what and in which order.
class MessageBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::GameObject* root = engine::GameObject::Create("Managers");
        box = root->AddComponent<QMMsgBox>();
        box->panelParent = engine::GameObject::Create("MsgBox");
        // Labels and buttons hang below scaleParent, which hangs below panelParent, so switching
        // panelParent off hides the whole box.
        box->scaleParent = engine::GameObject::Create("ScaleParent", box->panelParent->transform());
        auto text = [this](const char* _name) {
            return engine::GameObject::Create(_name, box->scaleParent->transform())
                ->AddComponent<engine::Text>();
        };
        auto button = [this](const char* _name) {
            return engine::GameObject::Create(_name, box->scaleParent->transform())
                ->AddComponent<engine::Button>();
        };
        box->titleLabel = text("Title");
        box->mainTextLabel = text("MainText");
        box->buttonYes = button("ButtonYes");
        box->buttonNo = button("ButtonNo");
        box->buttonOk = button("ButtonOk");
        box->buttonClose = button("ButtonClose");
        // The background button sits on the panel's own object, so it comes and goes with the
        // panel and needs no switching of its own.
        box->backgroundCloseButton = box->panelParent->AddComponent<engine::Button>();
        box->panelParent->SetActive(false);
        // Called once all labels and buttons are set, and in this order, as the scene's own life
        // cycle would.
        box->OnAwake();
        box->OnStart();
    }

    // The handler copies the name but holds the fixture by pointer, so it must not run after the
    // test has ended. With "first" and an answer of value n it appends "first:n".
    QMMsgBoxHandler Record(const std::string& _who)
    {
        return [this, _who](QMMsgBoxResponse _r)
        { answers.push_back(_who + ":" + std::to_string(static_cast<int>(_r))); };
    }
    // Builds the same text as Record. The two must change together or no comparison will match.
    static std::string Answer(const std::string& _who, QMMsgBoxResponse _r)
    {
        return _who + ":" + std::to_string(static_cast<int>(_r));
    }
    // Reads the button's own switch and not its parents', so the result does not depend on whether
    // the panel is up.
    static bool Shown(engine::Button* _button) { return _button->gameObject()->activeSelf(); }

    engine::TestHost host;
    QMMsgBox* box = nullptr;
    std::vector<std::string> answers;
};

TEST_F(MessageBoxTest, QueuedMessagesShowOneAtATimeAndTheLastAnswerHidesThePanel)
{
    QMMsgBox::Show("Delete Cloud Save", "Are you sure?", QMMsgBoxType::YesNo, Record("first"));
    QMMsgBox::Show("Video Failed", "Try again soon.", QMMsgBoxType::Ok, Record("second"));
    EXPECT_FALSE(QMMsgBox::IsShowingDialog()) << "nothing shows before the next step";

    // Show has only queued the two messages. This step takes the first and fills the panel.
    box->OnUpdate();
    ASSERT_TRUE(QMMsgBox::IsShowingDialog());
    EXPECT_TRUE(box->panelParent->activeSelf());
    // The title is put in capitals, while the main text is shown as given.
    EXPECT_EQ(box->titleLabel->text(), "DELETE CLOUD SAVE");
    EXPECT_EQ(box->mainTextLabel->text(), "Are you sure?");
    EXPECT_TRUE(Shown(box->buttonYes));
    EXPECT_TRUE(Shown(box->buttonNo));
    EXPECT_FALSE(Shown(box->buttonOk));

    ASSERT_TRUE(box->buttonYes->Press());
    // Comparing the whole list also proves that the second message's handler has not run yet.
    EXPECT_EQ(answers, std::vector<std::string>{Answer("first", QMMsgBoxResponse::Yes)});
    // The second follows at once, in the same frame.
    EXPECT_TRUE(QMMsgBox::IsShowingDialog());
    EXPECT_EQ(box->titleLabel->text(), "VIDEO FAILED");
    EXPECT_TRUE(Shown(box->buttonOk));
    EXPECT_FALSE(Shown(box->buttonYes));
    EXPECT_FALSE(Shown(box->buttonNo));

    ASSERT_TRUE(box->buttonOk->Press());
    EXPECT_FALSE(QMMsgBox::IsShowingDialog());
    EXPECT_FALSE(box->panelParent->activeSelf());
    EXPECT_EQ(answers.back(), Answer("second", QMMsgBoxResponse::Ok));

    // A stray close with nothing on screen answers nobody.
    box->ButtonCloseOnClick();
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(MessageBoxTest, CloseAndBackgroundAnswerOkOnAnOkBoxAndNoOnAYesNoBox)
{
    struct Case
    {
        QMMsgBoxType type;
        bool background;
        QMMsgBoxResponse expected;
    };
    // Both ways of closing are tried on both box types. Closing must never count as a Yes, so it
    // gives No where there is a choice and Ok where there is none.
    for (const Case& c : {Case{QMMsgBoxType::YesNo, false, QMMsgBoxResponse::No},
                          Case{QMMsgBoxType::YesNo, true, QMMsgBoxResponse::No},
                          Case{QMMsgBoxType::Ok, false, QMMsgBoxResponse::Ok},
                          Case{QMMsgBoxType::Ok, true, QMMsgBoxResponse::Ok}})
    {
        // Emptied each round so that the comparison below sees one answer. A handler called twice
        // would leave two.
        answers.clear();
        QMMsgBox::Show("Title", "Text", c.type, Record("box"));
        box->OnUpdate();
        ASSERT_TRUE((c.background ? box->backgroundCloseButton : box->buttonClose)->Press());
        EXPECT_EQ(answers, std::vector<std::string>{Answer("box", c.expected)});
        EXPECT_FALSE(QMMsgBox::IsShowingDialog());
    }
}

TEST_F(MessageBoxTest, AMessageAskedForInsideAnAnswerShowsRightAfterIt)
{
    // The handler queues a new message while the first is still being answered. The box therefore
    // has to look at its queue after the handler returns, or it would hide the panel here.
    QMMsgBox::Show("Crew Boss", "Beaten!", QMMsgBoxType::Ok,
                   [this](QMMsgBoxResponse)
                   { QMMsgBox::Show("New Car", "Unlocked", QMMsgBoxType::Ok, Record("inner")); });
    box->OnUpdate();
    ASSERT_TRUE(box->buttonOk->Press());
    // There is no OnUpdate between the press and this check, so the new message was brought up by
    // the press itself.
    ASSERT_TRUE(QMMsgBox::IsShowingDialog()) << "no idle frame between";
    EXPECT_EQ(box->titleLabel->text(), "NEW CAR");
    EXPECT_TRUE(box->panelParent->activeSelf());
}

TEST_F(MessageBoxTest, ButtonsBoundTwiceStillAnswerOnce)
{
    // SetUp has already called OnStart. If this second call added the click handlers again, the
    // single press below would answer "first" and then "second" with No.
    box->OnStart();
    QMMsgBox::Show("Title", "Text", QMMsgBoxType::YesNo, Record("first"));
    QMMsgBox::Show("Title", "Text", QMMsgBoxType::YesNo, Record("second"));
    box->OnUpdate();
    box->buttonNo->Press();
    EXPECT_EQ(answers, std::vector<std::string>{Answer("first", QMMsgBoxResponse::No)});
    EXPECT_TRUE(QMMsgBox::IsShowingDialog()) << "one press answers one message";
}
} // namespace
