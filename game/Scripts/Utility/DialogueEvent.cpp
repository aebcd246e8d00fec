/*
 * Describes a conversation asset as nested data: an event holds sections, and each section holds
 * messages with a speaker and a speech. The Reflect methods expose each level, and GetSection
 * picks a section by case.
 */
#include "game/Scripts/Utility/DialogueEvent.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{
engine::DataAssetRegistration<DialogueEvent> registration("DialogueEvent");
}

void DialogueEvent::DialogueMessage::Reflect(engine::Fields& _fields)
{
    _fields.Field("speaker", speaker);
    _fields.Field("speech", speech);
}

void DialogueEvent::DialogueSection::Reflect(engine::Fields& _fields)
{
    _fields.Field("dialogueType", dialogueType);
    _fields.Field("messageList", messageList);
}

const DialogueEvent::DialogueSection* DialogueEvent::GetSection(DialogueManager::DialogueType _type) const
{
    // If two sections share a case, the later one is never returned. The result points into
    // dialogues, so changing that vector can invalidate it.
    for (const DialogueSection& section : dialogues)
        if (section.dialogueType == _type)
            return &section;
    return nullptr;
}

void DialogueEvent::Reflect(engine::Fields& _fields)
{
    engine::DataAsset::Reflect(_fields);
    _fields.Field("tier", tier);
    _fields.Field("raceNumber", raceNumber);
    _fields.Field("crewMember", crewMember);
    _fields.Field("dialogues", dialogues);
}
