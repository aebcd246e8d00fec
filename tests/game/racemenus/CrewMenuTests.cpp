/*
 * Drives the crew board and the crew dialogue through their buttons and checks texts, portraits,
 * fades and the race or menu that follows. The fixture puts both menus on one object together with
 * a component that copies the frame time, without which the fades would not advance. The board's
 * first show also creates the DialogueManager, so a test about the dialogue calls LoadData before
 * Open. From there TapThrough runs the messages to their end, and Seconds lets a fade finish
 * before the next button is pressed.
 */
#include <functional>
#include <gtest/gtest.h>

#include "MenuTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/DataAssetCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/NitroManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/CrewDialogueMenu.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCrewOverview.h"
#include "game/Scripts/NMenu/ReferenceScripts/CrewDialogueRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/CrewOverviewRefs.h"
#include "game/Scripts/Races/CrewEvent.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Utility/DialogueManager.h"

namespace
{
// Stands in for the scene root's copy of the frame time, which the fades and slides run on.
class FrameTimeCopier : public engine::Behaviour
{
protected:
    void Update() override { TempData::deltaTime = engine::Time::deltaTime(); }
};

// The crew board and the dialogue over the menu scene, with the dialogue data loaded by the board.
class CrewMenuFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
        auto* holder = engine::GameObject::Create("CrewMenus");
        holder->AddComponent<FrameTimeCopier>();
        board = holder->AddComponent<MenuCrewOverview>();
        board->menuPrefab.assetGUID = "CrewOverview";
        board->menuPrefab.runtimeKey = "Prefabs/Menus/CrewOverview.prefab.json";
        board->dialogueManagerPrefab.assetGUID = "DialogueManager";
        board->dialogueManagerPrefab.runtimeKey = "Prefabs/Gameplay/DialogueManager.prefab.json";
        dialogue = holder->AddComponent<CrewDialogueMenu>();
        dialogue->menuPrefab.assetGUID = "CrewDialogue";
        dialogue->menuPrefab.runtimeKey = "Prefabs/Menus/CrewDialogue.prefab.json";
        crew = engine::DataAssetCache::Load<CrewRaceEvent>("Resources/Races/Tier1/CrewTier1.asset.json");
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use crew without checking it.
        ASSERT_NE(crew, nullptr);
    }
    void TearDown() override
    {
        // The race record, the frame data and the tutorial step are static and would carry over
        // into the next test.
        GameFlowManager::Reset();
        TempData::Reset();
        TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart;
    }
    // The board's first show loads the dialogue data, as in the game.
    void LoadData()
    {
        board->Show(CarTiers::Tier1, 0, {});
        scene.Frames(4);
        ASSERT_NE(DialogueManager::Instance, nullptr);
    }
    void Open(int _race, DialogueManager::DialogueType _type)
    {
        // The index is checked by at(), which throws when the crew has no such race. The dialogue
        // gets a pointer into the crew's own list, so that list must not change while it is open.
        dialogue->ShowPopup(crew, &crew->crewRaces.at(static_cast<std::size_t>(_race)), _type, false);
        scene.Frames(3);
        ASSERT_NE(dialogue->referenceScript, nullptr);
    }
    // Valid only once the dialogue has been opened, because it dereferences referenceScript
    // without a check.
    CrewDialogueRefs& Refs() { return *dialogue->referenceScript; }
    // Taps through every message.
    void TapThrough()
    {
        // The limit of ten presses ends the loop even if dialogueDone is never set. No frame runs
        // between presses, so no time passes while the messages go by.
        for (int i = 0; i < 10 && !dialogue->dialogueDone; ++i)
            Refs().progressTextButton->Press();
    }
    // Two children of the box are not speech bubbles, so four children mean two messages.
    int Bubbles() { return Refs().speechBoxParent->childCount() - 2; }

    MenuTestScene scene;
    MenuCrewOverview* board = nullptr;
    CrewDialogueMenu* dialogue = nullptr;
    CrewRaceEvent* crew = nullptr;
};
} // namespace

TEST_F(CrewMenuFixture, TheBoardTicksItsChecksThenRunsTheActionAfterTheFades)
{
    int runs = 0;
    board->Show(CarTiers::Tier1, 3, [&] { ++runs; });
    scene.Frames(4);
    ASSERT_NE(board->referenceScript, nullptr);
    CrewOverviewRefs& r = *board->referenceScript;
    EXPECT_TRUE(r.mainPanel->activeSelf());
    EXPECT_TRUE(r.tier1GO->activeSelf());
    // The ticks come about 0.2 s apart after the first second, at roughly 1.0, 1.2 and 1.4 s. This
    // stop falls between the first and the second.
    scene.Seconds(1.1);
    EXPECT_TRUE(r.checks[0]->activeSelf());
    EXPECT_FALSE(r.checks[1]->activeSelf());
    scene.Seconds(0.4);
    // Three checks were asked for, so indices 0 to 2 are on and index 3 stays off.
    EXPECT_TRUE(r.checks[2]->activeSelf());
    EXPECT_FALSE(r.checks[3]->activeSelf());
    // 1 s, three ticks, 1 s, a 1 s fade and half a second of black: about 4.1 s.
    scene.Seconds(2.3);
    EXPECT_EQ(runs, 0);
    scene.Seconds(0.5);
    EXPECT_EQ(runs, 1);

    // A later show starts clean, and a tier without a board keeps the last one.
    board->Show(CarTiers::Tier3, 0, [&] { ++runs; });
    // No frame has run since Show, so the old checks must be cleared inside the call itself.
    EXPECT_FALSE(r.checks[0]->activeSelf());
    EXPECT_TRUE(r.tier1GO->activeSelf());
    // With no checks to tick the sequence takes 1 + 1 + 1 + 0.5 = 3.5 s, so the action has run by
    // now.
    scene.Seconds(3.7);
    EXPECT_EQ(runs, 2);
}

TEST_F(CrewMenuFixture, ALossUnderSuperNitroOffersARetryThatRestartsTheRace)
{
    LoadData();
    auto* nitro = engine::GameObject::Create("Nitro")->AddComponent<NitroManager>();
    NitroManager::Instance = nitro;
    // This flag is what turns the plain loss opened below into a loss with a retry.
    nitro->SuperNitroActive = true;
    Open(2, DialogueManager::DialogueType::Loss);
    EXPECT_EQ(dialogue->dialogueType, DialogueManager::DialogueType::LossWithRetry);
    TapThrough();
    EXPECT_EQ(Refs().buttonText->text(), "RACE");
    EXPECT_FALSE(Refs().declineRaceButton->gameObject()->activeSelf());
    // The continue button cannot be used until it has faded in, so pressing it at once would not
    // test the retry.
    scene.Seconds(1.2);
    Refs().continueButton->Press();
    scene.Seconds(2.0);
    ASSERT_TRUE(GameFlowManager::currentRace);
    // The new race must be the one the dialogue was opened for, index 2.
    EXPECT_EQ(GameFlowManager::currentRace->eventIndex, 2);
    // TearDown does not reset this pointer, so the test clears it itself.
    NitroManager::Instance = nullptr;
}

TEST_F(CrewMenuFixture, TheBossRaceCanBeDeclinedAndTheDeclineLeadsHome)
{
    LoadData();
    // Puts another menu on the stack first, so that ending on MenuMain shows the decline really
    // led back.
    scene.manager->ShowRaceSelect();
    // The boss is the last race in the crew's list.
    const int boss = static_cast<int>(crew->crewRaces.size()) - 1;
    Open(boss, DialogueManager::DialogueType::BeforeRace);
    TapThrough();
    EXPECT_EQ(Refs().buttonText->text(), "LET'S RACE");
    ASSERT_TRUE(Refs().declineRaceButton->gameObject()->activeSelf());
    const int bubbles = Bubbles();
    // Taps after the last message add nothing.
    Refs().progressTextButton->Press();
    EXPECT_EQ(Bubbles(), bubbles);

    Refs().declineRaceButton->Press();
    scene.Frames(2);
    EXPECT_EQ(dialogue->dialogueType, DialogueManager::DialogueType::RaceDeclined);
    TapThrough();
    EXPECT_EQ(Refs().buttonText->text(), "OK");
    scene.Seconds(1.2);
    Refs().continueButton->Press();
    scene.Seconds(2.0);
    EXPECT_FALSE(Refs().menuPanelGO->activeSelf());
    EXPECT_EQ(scene.StackNames().back(), "MenuMain");
    EXPECT_FALSE(GameFlowManager::currentRace);
}

TEST_F(CrewMenuFixture, EachSpeakersPortraitSlidesInOnceAndTheChatBoxCentresWhenBothHaveSpoken)
{
    LoadData();
    Open(0, DialogueManager::DialogueType::BeforeRace);
    scene.Seconds(0.5);
    EXPECT_TRUE(dialogue->bossImageShowing);
    EXPECT_FALSE(dialogue->crewImageShowing);
    // With one portrait showing, the box is inset by 150 on the left; once both speakers have
    // appeared the inset is 0.
    EXPECT_NEAR(Refs().discussionBoxRT->offsetMin().x, 150.0f, 1e-3f);
    Refs().progressTextButton->Press();
    scene.Seconds(0.5);
    EXPECT_TRUE(dialogue->crewImageShowing);
    EXPECT_NEAR(Refs().discussionBoxRT->offsetMin().x, 0.0f, 1e-3f);
    // The slide has to end exactly at the position the portrait had at the start.
    EXPECT_FLOAT_EQ(Refs().memberImage->transform()->localPosition().x, dialogue->crewStartPos.x);
    // The first message appears on opening and the single tap adds the second.
    EXPECT_EQ(Bubbles(), 2);
}

TEST_F(CrewMenuFixture, TheContinueButtonCannotBePressedDuringAFade)
{
    LoadData();
    Open(1, DialogueManager::DialogueType::Loss);
    TapThrough();
    // TapThrough lets no time pass, so the fade of the button has only just begun.
    EXPECT_FALSE(Refs().continueButton->interactable()) << "still fading in";
    scene.Seconds(1.2);
    EXPECT_TRUE(Refs().continueButton->interactable());
}

// Both crew screens fade through black; whatever follows them, neither black is left over the screen.
TEST_F(CrewMenuFixture, NoBlackFadeOutlivesTheCrewScreensWhateverFollows)
{
    LoadData();
    // LoadData started the board's own sequence of about 3.5 s; it has to run out, or its fade
    // would overlap the first case.
    scene.Seconds(6.0);
    // A fade counts as gone if it does not exist, is inactive or is fully transparent; any one of
    // these leaves the screen visible.
    const auto clear = [](engine::Image* _fade)
    { return _fade == nullptr || !_fade->gameObject()->activeInHierarchy() || _fade->color.a <= 0.0f; };
    const int boss = static_cast<int>(crew->crewRaces.size()) - 1;
    struct Case
    {
        const char* name;
        std::function<void()> play;
    };
    const Case cases[] = {
        {"the board with nothing after it", [&] { board->Show(CarTiers::Tier1, 0, {}); }},
        {"the board, the dialogue before a race and the race",
         [&]
         {
             board->Show(CarTiers::Tier1, 1,
                         [&] {
                             dialogue->ShowPopup(crew, &crew->crewRaces.at(1),
                                                 DialogueManager::DialogueType::BeforeRace, false);
                         });
             // With one check the board needs about 3.7 s before it runs the action, so the
             // dialogue has been open for over a second by now.
             scene.Seconds(5.0);
             TapThrough();
             scene.Seconds(1.2);
             Refs().continueButton->Press();
         }},
        {"a declined boss race back to the menus",
         [&]
         {
             Open(boss, DialogueManager::DialogueType::BeforeRace);
             TapThrough();
             Refs().declineRaceButton->Press();
             scene.Frames(2);
             TapThrough();
             scene.Seconds(1.2);
             Refs().continueButton->Press();
         }},
        {"a won member's dialogue",
         [&]
         {
             Open(1, DialogueManager::DialogueType::Win);
             scene.Seconds(3.5);
             Refs().continueButton->Press();
         }},
    };
    // The cases share one scene and run in this order, so each also starts from whatever the one
    // before it left on screen.
    for (const Case& c : cases)
    {
        // Drops the race that an earlier case may have started.
        GameFlowManager::Reset();
        c.play();
        scene.Seconds(6.0);
        ASSERT_NE(board->referenceScript, nullptr);
        EXPECT_TRUE(clear(board->referenceScript->blackFade)) << c.name;
        // The first case shows only the board, so the dialogue may not have been created yet.
        if (dialogue->referenceScript != nullptr)
        {
            EXPECT_TRUE(clear(dialogue->referenceScript->blackFade)) << c.name;
        }
    }
}
