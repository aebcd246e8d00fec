#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflect/EnumNames.h"
#include "game/Scripts/Cars/CarTiers.h"

class DialogueEvent;

// Holds the crew dialogue data: every conversation and, by tier, the boss's portrait and the crew's logo.
class DialogueManager : public engine::Behaviour
{
public:
    enum class DialogueType
    {
        BeforeRace = 0,
        Win = 1,
        Loss = 2,
        LossWithRetry = 3,
        RaceDeclined = 4
    };
    enum class Speaker
    {
        CrewBoss = 0,
        CrewMember = 1
    };

    // Set at creation, cleared when the component goes.
    static inline DialogueManager* Instance = nullptr;

    std::vector<DialogueEvent*> dialogueEvents;
    // Indexed by tier; a sprite's name is also the speaker's name.
    std::vector<std::string> bossSprites;
    std::vector<std::string> logoSprites;

    // The first event of that tier and race number; null when there is none.
    DialogueEvent* GetEvent(CarTiers _tier, int _raceNumber) const;
    // Empty for a tier without one.
    std::string GetBossSprite(CarTiers _tier) const;
    std::string GetLogoSprite(CarTiers _tier) const;

    void Reflect(engine::Fields& _fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

template <> struct engine::EnumNames<DialogueManager::DialogueType>
{
    using T = DialogueManager::DialogueType;
    static constexpr std::array<std::pair<T, std::string_view>, 5> entries{{
        {T::BeforeRace, "BeforeRace"},
        {T::Win, "Win"},
        {T::Loss, "Loss"},
        {T::LossWithRetry, "LossWithRetry"},
        {T::RaceDeclined, "RaceDeclined"},
    }};
};

template <> struct engine::EnumNames<DialogueManager::Speaker>
{
    using T = DialogueManager::Speaker;
    static constexpr std::array<std::pair<T, std::string_view>, 2> entries{{
        {T::CrewBoss, "CrewBoss"},
        {T::CrewMember, "CrewMember"},
    }};
};
