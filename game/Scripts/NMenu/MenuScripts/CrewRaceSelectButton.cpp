/*
 * Fills in one crew-member button from that member's race: the won, next or locked look, the name,
 * the reward and the difficulty pips. SetUpButton does all of it in one call and hands the
 * difficulty back to its caller.
 */
#include "game/Scripts/NMenu/MenuScripts/CrewRaceSelectButton.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRaceSelect.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/Races/CrewEvent.h"

static engine::ComponentRegistration<CrewRaceSelectButton> registration("CrewRaceSelectButton");

namespace
{
// The crew buttons alone use fixed colours, not the map's.
const engine::Color Green{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color Yellow{1.0f, 0.92f, 0.016f, 1.0f};
const engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color Black{0.0f, 0.0f, 0.0f, 1.0f};

using MenuWidgets::SetShown;

} // namespace

RaceDifficulty CrewRaceSelectButton::SetUpButton(CrewEvent* _event, bool _complete, bool _unlocked)
{
    // The selected look and the larger size go to a member who is unlocked but not yet won. Won
    // and locked members share the deselected look and differ by the lock.
    const bool next = _unlocked && !_complete;
    SetShown(selectedGO, next);
    SetShown(deselectedGO, !next);
    if (!next)
        SetShown(lockGO, !_unlocked);
    const float scale = next ? 1.1f : 1.0f;
    transform()->SetLocalScale(engine::Vector3{scale, scale, scale});
    // With no event the look and size are already set; name, reward and pips keep their old
    // content and Medium is returned.
    if (_event == nullptr)
        return RaceDifficulty::Medium;
    if (crewName != nullptr)
        crewName->SetText(_event->crewMemberName);
    for (engine::Text* reward : {raceRewardOne, raceRewardTwo})
        if (reward != nullptr)
            reward->SetText(std::to_string(_event->coinReward));
    const RaceDifficulty difficulty = MenuRaceSelect::GetRaceDifficulty(_event->opponentCar);
    // Easy gives green, black, black and Medium yellow, yellow, black; every other value falls
    // through to three reds.
    const std::array<engine::Color, 3> pips =
        difficulty == RaceDifficulty::Easy     ? std::array{Green, Black, Black}
        : difficulty == RaceDifficulty::Medium ? std::array{Yellow, Yellow, Black}
                                               : std::array{Red, Red, Red};
    for (std::size_t i = 0; i < difficultyImages.size() && i < 3; ++i)
        if (difficultyImages[i] != nullptr)
            difficultyImages[i]->color = pips[i];
    return difficulty;
}

void CrewRaceSelectButton::Reflect(engine::Fields& _fields)
{
    _fields.Field("selectedGO", selectedGO);
    _fields.Field("deselectedGO", deselectedGO);
    _fields.Field("lockGO", lockGO);
    _fields.Field("crewName", crewName);
    _fields.Field("raceRewardOne", raceRewardOne);
    _fields.Field("raceRewardTwo", raceRewardTwo);
    _fields.Field("difficultyImages", difficultyImages);
}
