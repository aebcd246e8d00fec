/*
 * Fills and shows the versus panel over the grid cut-scene, and lets the player skip that
 * cut-scene with two taps. The first Show starts a layout build; its callback stores the holder,
 * hooks up the skip button and fills the panel if it is still wanted, while later calls fill at
 * once. Show and Hide record the latest wish in one flag that the callback reads, so a Hide during
 * the build wins. A fill that passes the tutorial check also resets the hint and the tap count, so
 * one layout serves race after race.
 */
#include "game/Scripts/NMenu/MenuScripts/RaceOverviewPanel.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Cars/GlobalCarData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/RaceGameplayManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuComponents/CarTierMenuItem.h"
#include "game/Scripts/NMenu/MenuLayoutBuilder.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/NMenu/ReferenceScripts/RaceOverviewRefs.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/RaceEvent.h"

static engine::ComponentRegistration<RaceOverviewPanel> registration("RaceOverviewPanel");

// The size comes from opponentNameCount: a 56th name would not compile, while removing one without
// lowering the count leaves an empty entry that the random pick could show.
const std::array<std::string_view, RaceOverviewPanel::opponentNameCount> RaceOverviewPanel::opponentNames{
    "Aaron", "Abby", "Ade", "Alex",  "Amir",   "Ana",  "Ben",   "Bea",  "Cal",  "Cara", "Dan",
    "Dee",   "Eli",  "Ema", "Finn",  "Faye",   "Gus",  "Gina",  "Hal",  "Hana", "Ike",  "Iris",
    "Jay",   "Jo",   "Kai", "Kim",   "Leo",    "Lena", "Max",   "Mia",  "Nate", "Nia",  "Owen",
    "Orla",  "Pete", "Pia", "Quinn", "Ravi",   "Rosa", "Sam",   "Suki", "Tom",  "Tia",  "Uma",
    "Vic",   "Vera", "Wes", "Wren",  "Xander", "Yara", "Yusuf", "Zac",  "Zoe",  "Rico", "Lola"};

namespace
{
using MenuWidgets::SetText;

const GlobalCarData* CarNames()
{
    return CarsManager::Instance != nullptr ? CarsManager::Instance->globalCarData : nullptr;
}

// Falls back to the car object's own name when there is no CarsManager or no global car data. The
// car must not be null.
std::string FullName(const Car* _car)
{
    const GlobalCarData* names = CarNames();
    return names != nullptr ? names->GetCarFullName(_car->carType) : _car->name;
}

// Without a data entry for the car type, the image keeps the sprite it already has.
void SetIcon(engine::Image* _icon, const Car* _car)
{
    const GlobalCarData* names = CarNames();
    const GlobalCarData::Data* entry = names != nullptr ? names->GetDataForId(_car->carType) : nullptr;
    if (_icon != nullptr && entry != nullptr)
        _icon->sprite = entry->uiSprite;
}

void PlaceHint(engine::RectTransform* _hint, engine::Vector3 _position)
{
    if (_hint != nullptr)
        _hint->SetAnchoredPosition({_position.x, _position.y});
}
} // namespace

void RaceOverviewPanel::Show(Race* _race)
{
    // Set before the early returns, so a call made during the build still counts when the layout
    // arrives.
    wanted = true;
    if (referenceScript != nullptr)
    {
        Fill(_race);
        return;
    }
    // One build is enough: its callback fills from the current race, whichever call started it.
    if (building)
        return;
    building = true;
    // The callback can run after this component is gone, so it holds a handle and looks the panel
    // up again rather than keeping a raw pointer.
    engine::Handle<RaceOverviewPanel> self(this);
    MenuLayoutBuilder::Build(menuPrefab, true,
                             [self](ReferenceScript* _holder)
                             {
                                 RaceOverviewPanel* overview = self.Get();
                                 if (overview == nullptr)
                                 {
                                     // With the panel gone nothing would own the new layout, so it
                                     // is removed here.
                                     MenuLayoutBuilder::DestroyInstance(_holder->gameObject());
                                     return;
                                 }
                                 // Cleared before the type check, so that after a failed cast the
                                 // next Show can start another build.
                                 overview->building = false;
                                 overview->referenceScript = dynamic_cast<RaceOverviewRefs*>(_holder);
                                 if (overview->referenceScript == nullptr)
                                 {
                                     engine::Debug::LogError(
                                         "RaceOverviewPanel: the layout's holder is not a "
                                         "RaceOverviewRefs");
                                     MenuLayoutBuilder::DestroyInstance(_holder->gameObject());
                                     return;
                                 }
                                 RaceOverviewRefs* r = overview->referenceScript;
                                 // Hidden until Fill has set the texts. It stays hidden if Hide
                                 // came first or if Fill stops at its tutorial check.
                                 MenuWidgets::SetShown(r->panel, false);
                                 if (r->skipButton != nullptr)
                                     r->skipButton->onClick.Add(
                                         [self]
                                         {
                                             if (RaceOverviewPanel* p = self.Get())
                                                 p->OnSkipPressed();
                                         });
                                 // The race may have moved on while the layout loaded: fill from the one
                                 // running now, and only while its cut-scene still plays.
                                 if (overview->wanted)
                                     overview->Fill(GameFlowManager::currentRace.get());
                             });
}

void RaceOverviewPanel::Fill(Race* _race)
{
    // Steps are compared by their order in the enum, so a new step placed before TutorialRaceDone
    // also goes without the panel.
    if (static_cast<int>(TutorialManager::CurrentTutorialStep) <
        static_cast<int>(TutorialStep::TutorialRaceDone))
        return;
    RaceOverviewRefs* r = referenceScript;
    pressedOnce = false;
    // A hint still sliding in from an earlier race would overwrite the hidden position set next.
    if (skipTextRoutine)
        StopCoroutine(skipTextRoutine);
    PlaceHint(r->skipText, skipTextHide);

    // A car forced by the race goes before the player's current one. With neither, the player's
    // side is left as it is.
    Car* player =
        _race != nullptr && _race->overriddenPlayerCar != nullptr
            ? _race->overriddenPlayerCar
            : (CarsManager::Instance != nullptr ? CarsManager::Instance->playerCurrentCar : nullptr);
    if (player != nullptr)
    {
        SetText(r->meCarNameText, FullName(player));
        SetText(r->meCarDifficultyText, std::string(engine::EnumToString(player->category)));
        SetIcon(r->meCarIcon, player);
    }

    auto* crew = _race != nullptr ? dynamic_cast<CrewRaceEvent*>(_race->raceEvent) : nullptr;
    // An index outside crewRaces, such as 5 in a crew of five, takes the random-name branch
    // instead of reading past the end.
    if (crew != nullptr && _race->eventIndex >= 0 &&
        _race->eventIndex < static_cast<int>(crew->crewRaces.size()))
    {
        SetText(r->oppNameText, crew->crewRaces[static_cast<std::size_t>(_race->eventIndex)].crewMemberName);
        SetText(r->oppCarDifficultyText, "Crew");
    }
    else
    {
        const int pick = engine::Random::Range(0, static_cast<int>(opponentNames.size()));
        SetText(r->oppNameText, std::string(opponentNames[static_cast<std::size_t>(pick)]));
        if (_race != nullptr && _race->carToRace != nullptr)
            SetText(r->oppCarDifficultyText, std::string(engine::EnumToString(_race->carToRace->category)));
    }

    // The opponent's car is read from the race loop's controller, not from the race. Until that
    // controller has a car, its name, picture and badge are left alone.
    const RaceGameplayManager* raceLoop = RaceGameplayManager::Instance;
    const Car* opponent = raceLoop != nullptr && raceLoop->opponentController != nullptr
                              ? raceLoop->opponentController->carData
                              : nullptr;
    if (opponent != nullptr)
    {
        SetText(r->oppCarNameText, FullName(opponent));
        SetIcon(r->oppCarIcon, opponent);
        if (r->raceOverviewOpponentTier != nullptr)
            r->raceOverviewOpponentTier->UpdateTierText(opponent->tier, static_cast<int>(opponent->baseTier),
                                                        true);
    }
    // The player's badge gets upgradedTierRating as its second value, where the opponent's gets
    // baseTier.
    if (player != nullptr && r->raceOverviewPlayerTier != nullptr)
        r->raceOverviewPlayerTier->UpdateTierText(player->tier, static_cast<int>(player->upgradedTierRating),
                                                  true);

    MenuWidgets::SetShown(r->panel, true);
}

void RaceOverviewPanel::Hide()
{
    wanted = false;
    if (referenceScript != nullptr)
        MenuWidgets::SetShown(referenceScript->panel, false);
}

// The first tap only starts the hint; the second and any later one ask the race loop to skip. Fill
// sets pressedOnce back to false.
void RaceOverviewPanel::OnSkipPressed()
{
    if (!pressedOnce)
    {
        pressedOnce = true;
        skipTextRoutine = StartCoroutine(ShowSkipText());
        return;
    }
    if (RaceGameplayManager::Instance != nullptr)
        RaceGameplayManager::Instance->SkipGridCutscene();
}

engine::Coroutine RaceOverviewPanel::ShowSkipText()
{
    engine::RectTransform* hint = referenceScript != nullptr ? referenceScript->skipText : nullptr;
    float timer = 0.0f;
    // The timer grows five times as fast as deltaTime, so the slide lasts 0.2 on that clock: at
    // 0.02 a frame, about ten frames. With the default positions the hint is at y = 0 halfway, and
    // the clamp stops a long frame from overshooting.
    while (timer < 1.0f)
    {
        timer += 5.0f * TempData::deltaTime;
        PlaceHint(hint, engine::Vector3::Lerp(skipTextHide, skipTextShow, engine::Mathf::Clamp01(timer)));
        co_await engine::NextFrame{};
    }
    PlaceHint(hint, skipTextShow);
}

void RaceOverviewPanel::Reflect(engine::Fields& _fields)
{
    // Only the prefab and the two hint positions come from data; the holder, flags and coroutine
    // handle are run-time state.
    _fields.Field("menuPrefab", menuPrefab);
    _fields.Field("skipTextHide", skipTextHide);
    _fields.Field("skipTextShow", skipTextShow);
}
