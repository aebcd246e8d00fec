/*
 * Plays a crew conversation around a race: bubbles appear one at a time beside sliding portraits,
 * and the dialogue type decides what follows. ShowPopup stores the race and builds the layout on
 * first use, then ContinueShow resets the view and picks the message list. ProgressText adds one
 * message per call until the last brings up the continue button. ContinueOnClick fades to black,
 * and the end of that fade calls CompleteDialogue, which starts the race, hands out a reward or
 * goes back to the menus. The steps from ContinueShow onwards read referenceScript without
 * building it, so the layout must stand first.
 */
#include "game/Scripts/NMenu/MenuScripts/CrewDialogueMenu.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/NitroManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/QMMsgBox.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuLayoutBuilder.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCrewOverview.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMain.h"
#include "game/Scripts/NMenu/MenuScripts/MenuOnboarding.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRaceSelect.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/NMenu/ReferenceScripts/CrewDialogueRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/CrewOverviewRefs.h"
#include "game/Scripts/Races/CrewEvent.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/SceneReferenceHolders/GarageSceneReferences.h"
#include "game/Scripts/Utility/DialogueBox.h"
#include "game/Scripts/Utility/GenericExtensions.h"

static engine::ComponentRegistration<CrewDialogueMenu> registration("CrewDialogueMenu");

namespace
{
// The tutorial overlay once its layout stands; the dialogue only hides parts of it.
MenuOnboarding* OverlayWithLayout()
{
    MenuOnboarding* overlay =
        TutorialManager::Instance != nullptr ? TutorialManager::Instance->onboardingPopups : nullptr;
    return overlay != nullptr && overlay->referenceScript != nullptr ? overlay : nullptr;
}
bool TutorialRunning()
{
    return TutorialManager::CurrentTutorialStep != TutorialStep::TutorialComplete;
}
using Type = DialogueManager::DialogueType;

using MenuWidgets::SetShown;

using MenuWidgets::SetInteractable;
void SetBlack(engine::Image* _image, float _alpha)
{
    if (_image != nullptr)
        _image->color = engine::Color{0.0f, 0.0f, 0.0f, std::clamp(_alpha, 0.0f, 1.0f)};
}
// Does not clamp _t, so the caller keeps it within 0 and 1. From 100 to 200 with _t at 0.25 gives
// 125.
engine::Vector3 Lerp(engine::Vector3 _a, engine::Vector3 _b, float _t)
{
    return engine::Vector3{_a.x + (_b.x - _a.x) * _t, _a.y + (_b.y - _a.y) * _t, _a.z + (_b.z - _a.z) * _t};
}
engine::Vector2 Lerp(engine::Vector2 _a, engine::Vector2 _b, float _t)
{
    return engine::Vector2{_a.x + (_b.x - _a.x) * _t, _a.y + (_b.y - _a.y) * _t};
}
} // namespace

engine::Color CrewDialogueMenu::GetColour(CarTiers _tier, bool _isBoss) const
{
    switch (_tier)
    {
    case CarTiers::Tier1:
        return _isBoss ? t1BossColour : t1MemberColour;
    case CarTiers::Tier2:
        return _isBoss ? t2BossColour : t2MemberColour;
    case CarTiers::Tier3:
        return _isBoss ? t3BossColour : t3MemberColour;
    case CarTiers::Tier4:
        return _isBoss ? t4BossColour : t4MemberColour;
    case CarTiers::Tier5:
        return _isBoss ? t5BossColour : t5MemberColour;
    }
    // Reached only by a value outside the five tiers; the result is fully transparent.
    return engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
}

void CrewDialogueMenu::ShowPopup(CrewRaceEvent* _raceEvent, CrewEvent* _event, Type _dialogueType,
                                 bool _loadNextRace)
{
    // Stored before the layout check because the build finishes later and its callback reads the
    // race from these fields.
    raceEvent = _raceEvent;
    race = _event;
    loadNextRace = _loadNextRace;
    // One layout serves every later show, so the click handlers below are added only once.
    if (referenceScript != nullptr)
    {
        ContinueShow(_dialogueType);
        return;
    }
    // A call made during the build must not start a second layout; the pending callback will pick
    // up the race fields stored above.
    if (building)
        return;
    building = true;
    MenuLayoutBuilder::Build(menuPrefab, true,
                             [this, _dialogueType](ReferenceScript* _holder)
                             {
                                 building = false;
                                 referenceScript = dynamic_cast<CrewDialogueRefs*>(_holder);
                                 if (referenceScript == nullptr)
                                     return;
                                 CrewDialogueRefs& r = *referenceScript;
                                 if (r.progressTextButton != nullptr)
                                     r.progressTextButton->onClick.Add([this] { ProgressText(); }, this);
                                 if (r.continueButton != nullptr)
                                     r.continueButton->onClick.Add([this] { ContinueOnClick(); }, this);
                                 if (r.declineRaceButton != nullptr)
                                     r.declineRaceButton->onClick.Add([this] { DeclineRaceOnClick(); }, this);
                                 if (r.bossImage != nullptr)
                                 {
                                     // The authored position is the visible one. Despite the
                                     // names, a portrait waits at its End position and slides to
                                     // its Start position: a boss authored at x 300 waits at -700,
                                     // while the member waits 1000 to the right of its own place.
                                     bossStartPos = r.bossImage->transform()->localPosition();
                                     bossEndPos = bossStartPos;
                                     bossEndPos.x -= 1000.0f;
                                 }
                                 if (r.memberImage != nullptr)
                                 {
                                     crewStartPos = r.memberImage->transform()->localPosition();
                                     crewEndPos = crewStartPos;
                                     crewEndPos.x += 1000.0f;
                                 }
                                 ContinueShow(_dialogueType);
                             });
}

int CrewDialogueMenu::RaceIndex() const
{
    if (raceEvent == nullptr || race == nullptr)
        return -1;
    // Compares addresses, not contents, so race must point at an element inside
    // raceEvent->crewRaces; a copy of the same event gives -1.
    for (std::size_t i = 0; i < raceEvent->crewRaces.size(); ++i)
        if (&raceEvent->crewRaces[i] == race)
            return static_cast<int>(i);
    return -1;
}

int CrewDialogueMenu::MessageCount() const
{
    // Returned as a signed int so that count - 1 is -1 for an empty or absent section, which
    // ProgressText relies on to finish at once.
    return currentDialogueSection != nullptr ? static_cast<int>(currentDialogueSection->messageList.size())
                                             : 0;
}

void CrewDialogueMenu::DestroyBubbles()
{
    engine::Transform* parent = referenceScript->speechBoxParent;
    if (parent == nullptr)
        return;
    // Walking forward by index needs Destroy to leave the child list unchanged until the loop
    // ends; removing children on the spot would make it skip every second one.
    for (int i = 0; i < parent->childCount(); ++i)
    {
        engine::GameObject* bubble = parent->GetChild(i)->gameObject();
        // The bubble templates may sit under the same parent.
        if (bubble->GetComponent<DialogueBox>() != referenceScript->speechBoxBossPrefab &&
            bubble->GetComponent<DialogueBox>() != referenceScript->speechBoxMemberPrefab)
            engine::Destroy(bubble);
    }
}

// Resets everything the previous conversation left behind before the first message is shown. It
// serves both a fresh layout and a reused one, so state added to the dialogue needs its reset here
// as well.
void CrewDialogueMenu::ContinueShow(Type _given)
{
    CrewDialogueRefs& r = *referenceScript;
    DestroyBubbles();
    if (MenuOnboarding* overlay = OverlayWithLayout();
        overlay != nullptr && TutorialManager::CurrentTutorialStep == TutorialStep::NitroUsed)
        SetShown(overlay->referenceScript->backgroundFade, false);
    // The portraits go off to the side and their flags are cleared together, so each speaker's
    // first message slides its portrait in again.
    if (r.bossImage != nullptr)
        r.bossImage->transform()->SetLocalPosition(bossEndPos);
    if (r.memberImage != nullptr)
        r.memberImage->transform()->SetLocalPosition(crewEndPos);
    bossImageShowing = crewImageShowing = false;
    SetShown(r.continueButton, false);
    const CarTiers tier = raceEvent != nullptr ? raceEvent->raceTier : CarTiers::Tier1;
    if (r.backgroundBox != nullptr)
        r.backgroundBox->color = GetColour(tier, true);
    // The opening fade also keeps the continue button disabled until the black is gone, so a
    // one-message dialogue cannot be dismissed while still covered.
    StartCoroutine(BlackFade(true));
    QMFirebaseManager::Analytics().LogPageView("CrewDialogueMenu");

    const bool superNitro = NitroManager::Instance != nullptr && NitroManager::Instance->SuperNitroActive;
    // A loss with super nitro active becomes LossWithRetry, which offers the race again on the
    // last message and starts it on continue. The checks further down that use _given still see a
    // plain Loss.
    dialogueType = _given == Type::Loss && superNitro ? Type::LossWithRetry : _given;
    dialogueDone = false;
    dialogueID = 0;

    const DialogueManager* data = DialogueManager::Instance;
    const TutorialStep step = TutorialManager::CurrentTutorialStep;
    if (step == TutorialStep::CrewSelectedTwo)
        QMFirebaseManager::Analytics().LogEvent("Onboarding", "value", "CrewSpeechDismiss3");
    // In this tutorial step the dialogue is looked up by tier 1 and index -1, whatever race was
    // passed in. In other steps it follows the race's own tier and its position in the crew.
    if (step == TutorialStep::CrewRaceButtonClicked)
    {
        QMFirebaseManager::Analytics().LogEvent(
            "Onboarding", "value", _given == Type::Loss ? "CrewSpeechDismiss2" : "CrewSpeechDismiss1");
        currentDialogueEvent = data != nullptr ? data->GetEvent(CarTiers::Tier1, -1) : nullptr;
    }
    else
    {
        currentDialogueEvent = data != nullptr ? data->GetEvent(tier, RaceIndex()) : nullptr;
    }
    currentDialogueSection =
        currentDialogueEvent != nullptr ? currentDialogueEvent->GetSection(dialogueType) : nullptr;
    // Missing data must not strand the player: the dialogue goes straight to its continue button.
    if (currentDialogueSection == nullptr)
        engine::Debug::LogError("CrewDialogueError: no dialogue for this crew race and case");

    const std::string logo = data != nullptr ? data->GetLogoSprite(tier) : std::string{};
    // Kept in a member because ProgressText passes it to each boss bubble later on.
    bossName = data != nullptr ? data->GetBossSprite(tier) : std::string{};
    if (r.crewLogoImage != nullptr)
        r.crewLogoImage->sprite = logo;
    if (r.bossImage != nullptr)
        r.bossImage->sprite = bossName;
    const bool hasMember = currentDialogueEvent != nullptr && !currentDialogueEvent->crewMember.empty();
    if (r.memberImage != nullptr)
    {
        SetShown(r.memberImage, hasMember);
        if (hasMember)
        {
            r.memberImage->sprite = currentDialogueEvent->crewMember;
            crewMemberName = currentDialogueEvent->crewMember;
        }
    }
    // A race without a crew member of its own shows the boss as the defeated one.
    if (r.defeatedMemberImage != nullptr)
        r.defeatedMemberImage->sprite = hasMember ? currentDialogueEvent->crewMember : bossName;

    // Undoes what the last message of an earlier dialogue may have set: ProgressText shows the
    // decline button and changes this label only for some types.
    SetShown(r.declineRaceButton, false);
    if (r.buttonText != nullptr)
        r.buttonText->SetText("OK");
    SetShown(r.menuPanelGO, true);
    // A win opens on the defeated view and leaves the first message to the delayed call. Every
    // other type shows its first message right away.
    if (_given == Type::Win)
    {
        SetShown(r.dialogueGO, false);
        SetShown(r.defeatedGO, true);
        if (r.defeatedAnimation != nullptr)
            r.defeatedAnimation->Play();
        StartCoroutine(ButtonDisableDelay());
    }
    else
    {
        SetShown(r.dialogueGO, true);
        SetShown(r.defeatedGO, false);
        ProgressText();
    }
    if (r.bossTyping != nullptr)
        r.bossTyping->color = GetColour(tier, true);
    if (r.memberTyping != nullptr)
        r.memberTyping->color = GetColour(tier, false);
    if (auto* board = engine::GameObject::FindObjectOfType<MenuCrewOverview>(true);
        board != nullptr && board->referenceScript != nullptr)
    {
        SetShown(board->referenceScript->mainPanel, false);
        // The dialogue's own fade covers the screen now; the board's black must not outlive it.
        SetBlack(board->referenceScript->blackFade, 0.0f);
    }
}

engine::Coroutine CrewDialogueMenu::ButtonDisableDelay()
{
    // The two waits add up to three seconds for the defeated view, after which ProgressText swaps
    // in the conversation and shows its first message.
    co_await engine::WaitForSeconds(2.0f);
    co_await engine::WaitForSeconds(1.0f);
    ProgressText();
}

// Shows the message at dialogueID, then moves on to the next. With three messages, calls at 0 and
// 1 only add bubbles, the call at 2 also shows the continue button and sets dialogueDone, and
// further taps return at the guard. With no messages the first call already finishes, because 0 >=
// -1.
void CrewDialogueMenu::ProgressText()
{
    if (dialogueDone || referenceScript == nullptr)
        return;
    CrewDialogueRefs& r = *referenceScript;
    if (MenuAudioController::Instance != nullptr)
        MenuAudioController::Instance->PlayPhoneBuzz();
    if (r.defeatedGO != nullptr && r.defeatedGO->activeSelf())
    {
        SetShown(r.dialogueGO, true);
        SetShown(r.defeatedGO, false);
    }
    const CarTiers tier = raceEvent != nullptr ? raceEvent->raceTier : CarTiers::Tier1;
    const int count = MessageCount();
    if (dialogueID < count)
    {
        const auto& message = currentDialogueSection->messageList[static_cast<std::size_t>(dialogueID)];
        const bool boss = message.speaker == DialogueManager::Speaker::CrewBoss;
        // The flag is set inside LerpImage, so a portrait slides in only for its speaker's first
        // message and stays put for the rest.
        if (boss ? !bossImageShowing : !crewImageShowing)
            StartCoroutine(LerpImage(boss));
        DialogueBox* prefab = boss ? r.speechBoxBossPrefab : r.speechBoxMemberPrefab;
        if (prefab != nullptr)
            if (DialogueBox* bubble = GenericExtensions::Duplicate(prefab))
            {
                if (r.speechBoxParent != nullptr)
                    bubble->transform()->SetParent(r.speechBoxParent, false);
                // The newest bubble goes after the older ones. It is activated explicitly because
                // a copy of an inactive template starts inactive too.
                bubble->transform()->SetAsLastSibling();
                bubble->gameObject()->SetActive(true);
                bubble->SetText(message.speech, boss ? bossName : crewMemberName, GetColour(tier, boss));
            }
    }
    if (dialogueID >= count - 1)
    {
        if (dialogueType == Type::BeforeRace || dialogueType == Type::LossWithRetry)
        {
            // The crew's last race counts as the boss race: with five races that is index 4. Only
            // there can the player decline, and the label changes with it.
            const bool bossRace =
                raceEvent != nullptr && RaceIndex() == static_cast<int>(raceEvent->crewRaces.size()) - 1;
            if (r.buttonText != nullptr)
                r.buttonText->SetText(bossRace ? "LET'S RACE" : "RACE");
            SetShown(r.declineRaceButton, bossRace);
        }
        SetShown(r.continueButton, true);
        if (TutorialRunning())
            StartCoroutine(DelayForTutorial());
        dialogueDone = true;
    }
    // Advanced before the typing marks are chosen, so they announce the speaker of the next
    // message rather than the one just shown. After the last message both are switched off.
    dialogueID += 1;
    if (dialogueID < count)
    {
        const bool boss = currentDialogueSection->messageList[static_cast<std::size_t>(dialogueID)].speaker ==
                          DialogueManager::Speaker::CrewBoss;
        SetShown(r.bossTyping, boss);
        SetShown(r.memberTyping, !boss);
    }
    else
    {
        SetShown(r.bossTyping, false);
        SetShown(r.memberTyping, false);
    }
}

engine::Coroutine CrewDialogueMenu::LerpImage(bool _boss)
{
    CrewDialogueRefs& r = *referenceScript;
    // Read before this speaker's own flag is set. The first portrait to arrive pushes the text box
    // 150 to the right for the boss or to the left for the member; when the second joins, the box
    // returns to the middle.
    const bool otherShowing = _boss ? crewImageShowing : bossImageShowing;
    const engine::Vector2 target =
        otherShowing ? engine::Vector2{0.0f, 0.0f}
                     : (_boss ? engine::Vector2{150.0f, 0.0f} : engine::Vector2{-150.0f, 0.0f});
    (_boss ? bossImageShowing : crewImageShowing) = true;
    engine::Image* portrait = _boss ? r.bossImage : r.memberImage;
    const engine::Vector3 from = _boss ? bossEndPos : crewEndPos;
    const engine::Vector3 to = _boss ? bossStartPos : crewStartPos;
    engine::RectTransform* box = r.discussionBoxRT;
    // The starting offsets are taken from the box as it stands, so the move continues from
    // wherever an earlier slide left it.
    const engine::Vector2 boxMin = box != nullptr ? box->offsetMin() : engine::Vector2{};
    const engine::Vector2 boxMax = box != nullptr ? box->offsetMax() : engine::Vector2{};
    float t = 0.0f;
    while (t < 1.0f)
    {
        if (box != nullptr)
        {
            // Both corners get the same target, so at the end the box has been shifted sideways
            // and not resized by it.
            box->SetOffsetMin(Lerp(boxMin, target, t));
            box->SetOffsetMax(Lerp(boxMax, target, t));
        }
        if (portrait != nullptr)
            portrait->transform()->SetLocalPosition(Lerp(from, to, t));
        co_await engine::NextFrame{};
        // At a deltaTime of 0.1, t runs 0, 0.4, 0.8, and then 1.2 is clamped to 1, which ends the
        // loop.
        t = std::clamp(t + TempData::deltaTime * 4.0f, 0.0f, 1.0f);
    }
    // The loop ends before drawing t at 1, so the exact end positions are set here.
    if (box != nullptr)
    {
        box->SetOffsetMin(target);
        box->SetOffsetMax(target);
    }
    if (portrait != nullptr)
        portrait->transform()->SetLocalPosition(to);
}

engine::Coroutine CrewDialogueMenu::BlackFade(bool _fadeIn)
{
    CrewDialogueRefs& r = *referenceScript;
    // Disabled for the whole fade in both directions, so the continue button cannot start a second
    // closing fade while one is running.
    SetInteractable(r.continueButton, false);
    float t = 0.0f;
    while (t < 1.0f)
    {
        // Fading in runs the black from 1 down to 0, fading out from 0 up to 1; at t 0.25 the
        // alphas are 0.75 and 0.25.
        SetBlack(r.blackFade, _fadeIn ? 1.0f - t : t);
        co_await engine::NextFrame{};
        t += TempData::deltaTime;
    }
    SetBlack(r.blackFade, _fadeIn ? 0.0f : 1.0f);
    if (!_fadeIn)
    {
        // Holds the full black for half a second before handing over.
        co_await engine::WaitForSeconds(0.5f);
        // Cleared in the frame the dialogue hands over, so whatever comes next (the race's loading
        // cover, the menus, a new dialogue with its own fade) is not left under black.
        SetBlack(r.blackFade, 0.0f);
        CompleteDialogue();
    }
    // The step is read after CompleteDialogue, which may have called SkipStep, so a closing fade
    // tests the step as it stands after the handover.
    const TutorialStep step = TutorialManager::CurrentTutorialStep;
    if (MenuOnboarding* overlay = OverlayWithLayout();
        overlay != nullptr &&
        (step == TutorialStep::CrewRaceButtonClicked || step == TutorialStep::CrewRaceButtonClickedTwo ||
         step == TutorialStep::ThirdRaceWon))
    {
        overlay->HideCircle(true);
        SetShown(overlay->referenceScript->fullFade, false);
    }
    // Enabled again after a closing fade too, although the button is hidden by then; the next show
    // disables it again through its own fade.
    SetInteractable(r.continueButton, true);
}

engine::Coroutine CrewDialogueMenu::DelayForTutorial()
{
    // The player may have closed the dialogue during these two seconds, so the button and both
    // objects are checked only after the wait. A button that a fade has disabled gets no tap hint
    // either.
    co_await engine::WaitForSeconds(2.0f);
    engine::Button* button = referenceScript->continueButton;
    MenuOnboarding* overlay =
        TutorialManager::Instance != nullptr ? TutorialManager::Instance->onboardingPopups : nullptr;
    if (overlay == nullptr || button == nullptr || !button->IsInteractable() ||
        !gameObject()->activeInHierarchy() || !referenceScript->gameObject()->activeInHierarchy())
        co_return;
    // The hint's offset scales with the screen: 1920 by 1080 gives (128, -27).
    overlay->ShowTapHand(button, engine::Vector2{static_cast<float>(engine::Screen::width() / 15),
                                                 static_cast<float>(-engine::Screen::height() / 40)});
    overlay->ShowCircle(button, false, false);
}

void CrewDialogueMenu::ContinueOnClick()
{
    if (MenuOnboarding* overlay = OverlayWithLayout(); overlay != nullptr && TutorialRunning())
        overlay->HideTapHand();
    // The fade leads to CompleteDialogue, so nothing is decided here. Hiding both buttons keeps
    // the player from declining a race that is already being accepted.
    StartCoroutine(BlackFade(false));
    SetShown(referenceScript->continueButton, false);
    SetShown(referenceScript->declineRaceButton, false);
}

void CrewDialogueMenu::DeclineRaceOnClick()
{
    DestroyBubbles();
    // Plays the declined conversation for the same race in the same layout. Its own continue
    // button then leads to the RaceDeclined case, which returns to the main menu.
    ShowPopup(raceEvent, race, Type::RaceDeclined, loadNextRace);
}

void CrewDialogueMenu::StartRace()
{
    SetShown(referenceScript->menuPanelGO, false);
    GameFlowManager::StartCrewRace(raceEvent, race, loadNextRace, SceneReference{});
}

// Runs at the end of the closing fade and acts on dialogueType, which may differ from the type the
// caller asked for. The two cases that start a race return early, as StartRace has already hidden
// the panel; the others hide it at the end.
void CrewDialogueMenu::CompleteDialogue()
{
    CrewDialogueRefs& r = *referenceScript;
    const int i = RaceIndex();
    const int n = raceEvent != nullptr ? static_cast<int>(raceEvent->crewRaces.size()) : 0;
    MenuManager* menus = MenuManager::Instance;
    switch (dialogueType)
    {
    case Type::BeforeRace:
    case Type::LossWithRetry:
        StartRace();
        return;
    case Type::Win:
        // With five races, winning index 4 looks for a car to award, winning index 3 presents the
        // crew of the next tier, and winning an earlier one only closes the panel.
        if (i == n - 1)
        {
            CarsManager* roster = CarsManager::Instance;
            // The prize is the first Amateur car of the tier held in the saved progress, not of
            // raceEvent's tier. A missing tier or an empty class leaves bossCar null and nothing
            // is awarded.
            const auto tier = static_cast<CarTiers>(SaveData::GameProgressTier());
            Car* bossCar = nullptr;
            if (roster != nullptr)
                if (auto byTier = roster->userPlayableCars.find(tier);
                    byTier != roster->userPlayableCars.end())
                    if (auto byClass = byTier->second.find(CarCategory::Amateur);
                        byClass != byTier->second.end() && !byClass->second.empty())
                        bossCar = byClass->second.front();
            // After the last tier's crew the catalogue has no car to give.
            if (bossCar != nullptr && bossCar->saveData != nullptr)
            {
                // The car is marked as bought before it is equipped, and the top bar is refreshed
                // after both changes.
                bossCar->saveData->SetIsBought(true);
                roster->EquipCar(bossCar);
                if (menus != nullptr && menus->topInfoBar != nullptr)
                    menus->topInfoBar->UpdateInfo();
                // The showroom shows the car just won in place of the one raced; without a showroom
                // the main menu's next show brings it.
                if (roster->spawnedMenuCar)
                    roster->DestroyMenuCar();
                if (menus != nullptr && menus->mainMenu != nullptr &&
                    GarageSceneReferences::Instance != nullptr)
                    menus->mainMenu->SpawnCar();
                QMMsgBox::Show("Congratulations!", "You unlocked the Crew Boss' car!");
            }
        }
        else if (i == n - 2 && raceEvent != nullptr && menus != nullptr && menus->raceSelect != nullptr)
        {
            const auto next = static_cast<CarTiers>(static_cast<int>(raceEvent->raceTier) + 1);
            // Started on raceSelect, so the coroutine belongs to that screen and not to this
            // dialogue.
            menus->raceSelect->StartCoroutine(menus->raceSelect->DisplayNextCrew(next));
        }
        break;
    case Type::Loss:
        // Only the tutorial's loss moves the player on: the step is skipped first, then the main
        // menu is shown. A loss at other times just closes the panel and leaves the screen stack
        // alone.
        if (TutorialManager::CurrentTutorialStep == TutorialStep::CrewRaceButtonClicked)
        {
            if (TutorialManager::Instance != nullptr)
                TutorialManager::Instance->SkipStep();
            if (menus != nullptr)
                menus->ClearToMainMenu(true);
        }
        break;
    case Type::RaceDeclined:
        if (menus != nullptr)
            menus->ClearToMainMenu(true);
        break;
    }
    SetShown(r.menuPanelGO, false);
}

void CrewDialogueMenu::Reflect(engine::Fields& _fields)
{
    _fields.Field("menuPrefab", menuPrefab);
    _fields.Field("t1BossColour", t1BossColour);
    _fields.Field("t1MemberColour", t1MemberColour);
    _fields.Field("t2BossColour", t2BossColour);
    _fields.Field("t2MemberColour", t2MemberColour);
    _fields.Field("t3BossColour", t3BossColour);
    _fields.Field("t3MemberColour", t3MemberColour);
    _fields.Field("t4BossColour", t4BossColour);
    _fields.Field("t4MemberColour", t4MemberColour);
    _fields.Field("t5BossColour", t5BossColour);
    _fields.Field("t5MemberColour", t5MemberColour);
}
