#pragma once
#include <string>
#include <vector>

#include "engine/reflect/DataAsset.h"
#include "game/Scripts/Cars/CarTiers.h"
#include "game/Scripts/Utility/DialogueManager.h"

// One crew conversation set: who talks before and after one crew race, by case.
class DialogueEvent : public engine::DataAsset
{
public:
    struct DialogueMessage
    {
        DialogueManager::Speaker speaker = DialogueManager::Speaker::CrewBoss;
        std::string speech;
        void Reflect(engine::Fields& _fields);
    };
    struct DialogueSection
    {
        DialogueManager::DialogueType dialogueType = DialogueManager::DialogueType::BeforeRace;
        std::vector<DialogueMessage> messageList;
        void Reflect(engine::Fields& _fields);
    };

    CarTiers tier = CarTiers::Tier1;
    // The race's index in its crew; -1 for the tutorial's conversation.
    int raceNumber = 0;
    // The member who talks; empty when only the boss does.
    std::string crewMember;
    std::vector<DialogueSection> dialogues;

    // The first section of that case; null when there is none.
    const DialogueSection* GetSection(DialogueManager::DialogueType _type) const;

    void Reflect(engine::Fields& _fields) override;
};
