#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/Cars/CarTiers.h"
#include "game/Scripts/Utility/DialogueEvent.h"
#include "game/Scripts/Utility/DialogueManager.h"

class CrewDialogueRefs;
class CrewEvent;
class CrewRaceEvent;

// The chat with a crew before and after its races: one bubble per tap, the speakers' portraits sliding
// in, then a continue button that fades to black and starts, restarts or leaves the crew race.
class CrewDialogueMenu : public engine::Behaviour
{
public:
    engine::AssetReference menuPrefab;
    CrewDialogueRefs* referenceScript = nullptr;
    engine::Color t1BossColour, t1MemberColour, t2BossColour, t2MemberColour, t3BossColour, t3MemberColour,
        t4BossColour, t4MemberColour, t5BossColour, t5MemberColour;

    const DialogueEvent* currentDialogueEvent = nullptr;
    const DialogueEvent::DialogueSection* currentDialogueSection = nullptr;
    CrewRaceEvent* raceEvent = nullptr;
    CrewEvent* race = nullptr;
    DialogueManager::DialogueType dialogueType = DialogueManager::DialogueType::BeforeRace;
    int dialogueID = 0;
    bool dialogueDone = false;
    bool loadNextRace = false;
    std::string crewMemberName;
    std::string bossName;
    bool bossImageShowing = false;
    bool crewImageShowing = false;
    engine::Vector3 bossStartPos, bossEndPos, crewStartPos, crewEndPos;

    void ShowPopup(CrewRaceEvent* _raceEvent, CrewEvent* _event, DialogueManager::DialogueType _dialogueType,
                   bool _loadNextRace);
    // Fully transparent outside the five tiers.
    engine::Color GetColour(CarTiers _tier, bool _isBoss) const;

    void ProgressText();
    void ContinueOnClick();
    void DeclineRaceOnClick();

    void Reflect(engine::Fields& _fields) override;

private:
    void ContinueShow(DialogueManager::DialogueType _given);
    void DestroyBubbles();
    int RaceIndex() const;
    int MessageCount() const;
    void StartRace();
    void CompleteDialogue();
    engine::Coroutine BlackFade(bool _fadeIn);
    engine::Coroutine LerpImage(bool _boss);
    engine::Coroutine ButtonDisableDelay();
    // While the tutorial runs: a moment after the last message, the hand points at the continue button.
    engine::Coroutine DelayForTutorial();

    bool building = false;
};
