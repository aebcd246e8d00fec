/*
 * Looks up crew dialogue by tier and race, and sprite names by tier. Awake publishes the component
 * through Instance, and OnDestroy withdraws it. The lookups read lists filled through Reflect and
 * report a miss with null or an empty string.
 */
#include "game/Scripts/Utility/DialogueManager.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Utility/DialogueEvent.h"

static engine::ComponentRegistration<DialogueManager> registration("DialogueManager");

namespace
{
std::string AtTier(const std::vector<std::string>& _sprites, CarTiers _tier)
{
    const int index = static_cast<int>(_tier);
    // The negative test comes before the cast to an unsigned index. With five sprites, index 4
    // gives the last and index 5 an empty string.
    return index >= 0 && index < static_cast<int>(_sprites.size()) ? _sprites[static_cast<std::size_t>(index)]
                                                                   : std::string{};
}
} // namespace

void DialogueManager::Awake()
{
    Instance = this;
}

void DialogueManager::OnDestroy()
{
    // A newer manager may have replaced this one already, and its pointer must survive.
    if (Instance == this)
        Instance = nullptr;
}

DialogueEvent* DialogueManager::GetEvent(CarTiers _tier, int _raceNumber) const
{
    // Empty slots in the list are skipped, and list order decides between duplicates.
    for (DialogueEvent* event : dialogueEvents)
        if (event != nullptr && event->tier == _tier && event->raceNumber == _raceNumber)
            return event;
    return nullptr;
}

std::string DialogueManager::GetBossSprite(CarTiers _tier) const
{
    return AtTier(bossSprites, _tier);
}

std::string DialogueManager::GetLogoSprite(CarTiers _tier) const
{
    return AtTier(logoSprites, _tier);
}

void DialogueManager::Reflect(engine::Fields& _fields)
{
    _fields.Field("dialogueEvents", dialogueEvents);
    _fields.Field("bossSprites", bossSprites);
    _fields.Field("logoSprites", logoSprites);
}
