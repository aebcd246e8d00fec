/*
 * Runs the race selection screen, from binding its layout to the reveal sequences. Show hands over
 * to ContinueShow, which settles the tutorial step, gates the first map's tiles and then picks a
 * map through ShowMap. ShowMap keeps currentMap in step with the tabs and calls TierMap::ShowTier,
 * which chooses between the locked view, the open map and the car popup. The bottom navigation bar
 * is shared: gating, popup, back button and ShowBackNav all switch it, so call order decides what
 * is seen. DisplayNewTourneys and DisplayNextCrew are coroutines that block input while an
 * animation plays.
 */
#include "game/Scripts/NMenu/MenuScripts/MenuRaceSelect.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/NitroManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/CrewDialogueMenu.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCrewOverview.h"
#include "game/Scripts/NMenu/MenuScripts/RaceEventButton.h"
#include "game/Scripts/NMenu/MenuScripts/RaceListPanel.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/NMenu/ReferenceScripts/RaceSelectRefs.h"
#include "game/Scripts/Races/CrewEvent.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/SceneReferenceHolders/GarageSceneReferences.h"

static engine::ComponentRegistration<MenuRaceSelect> registration("MenuRaceSelect");

namespace
{
using MenuWidgets::SetShown;

// Tiles are optional in a layout, so a null one is skipped here and callers need no checks of
// their own.
void SetTile(RaceEventButton* _tile, bool _shown)
{
    if (_tile != nullptr)
        _tile->gameObject()->SetActive(_shown);
}
void SetTileEnabled(RaceEventButton* _tile, bool _enabled)
{
    if (_tile != nullptr && _tile->selectButton != nullptr)
        _tile->selectButton->SetInteractable(_enabled);
}
void ShowTourneyTiles(MenuRaceSelect::TierMap& _map, bool _shown)
{
    SetTile(_map.tourneyOneRaceButton, _shown);
    SetTile(_map.tourneyTwoRaceButton, _shown);
    SetTile(_map.tourneyThreeRaceButton, _shown);
}
// The gating compares steps with >=, so it depends on the enumerators of TutorialStep being
// numbered in the order the player reaches them.
int Step()
{
    return static_cast<int>(TutorialManager::CurrentTutorialStep);
}
} // namespace

// Both bounds are inclusive. With a car rating of 300, an opponent at 290 or below is Easy, one at
// 310 or above is Hard, and 291 to 309 is Medium.
RaceDifficulty MenuRaceSelect::GetRaceDifficulty(int _opponentBaseTier, int _carRating)
{
    if (_opponentBaseTier <= _carRating - 10)
        return RaceDifficulty::Easy;
    if (_opponentBaseTier >= _carRating + 10)
        return RaceDifficulty::Hard;
    return RaceDifficulty::Medium;
}

// Compares the opponent's base tier with the player's upgraded rating, so upgrades shift the
// result: an opponent at 300 is Medium for a car rated 305 and Easy once that car reaches 310.
RaceDifficulty MenuRaceSelect::GetRaceDifficulty(const Car* _opponent)
{
    const Car* car = CarsManager::Instance != nullptr ? CarsManager::Instance->playerCurrentCar : nullptr;
    if (_opponent == nullptr || car == nullptr)
        return RaceDifficulty::Medium;
    return GetRaceDifficulty(_opponent->baseTier, car->upgradedTierRating);
}

void MenuRaceSelect::Show(bool _animate)
{
    // ContinueShow and ShowMap dereference referenceScript without a check, so the first callback
    // has to store it before the second one runs.
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, true,
        [this](ReferenceScript* _holder)
        {
            // A holder of another type gives null here, and the callback reports failure instead
            // of binding anything.
            referenceScript = dynamic_cast<RaceSelectRefs*>(_holder);
            if (referenceScript == nullptr)
                return false;
            RaceSelectRefs& r = *referenceScript;
            if (r.backButton != nullptr)
                r.backButton->onClick.Add([this] { BackOnClick(); }, this);
            if (r.homeButton != nullptr)
                r.homeButton->onClick.Add([this] { HomeOnClick(); }, this);
            // Each handler captures its own copy of map, so a tab keeps its index after the loop
            // ends. A tab missing from the layout is skipped.
            for (int map = 0; map < 5; ++map)
                if (engine::Button* tab = r.TierButton(map))
                    tab->onClick.Add([this, map] { ShowMap(map); }, this);
            return true;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuRaceSelect::ContinueShow(bool _animate)
{
    RaceSelectRefs& r = *referenceScript;
    // At most one of these advances; the gating below follows the step reached.
    if (TutorialManager* tutorial = TutorialManager::Instance)
        for (TutorialStep step :
             {TutorialStep::FirstCarBought, TutorialStep::FirstRaceWon, TutorialStep::UpgradesTextDismissed,
              TutorialStep::CongratulationsTextProgressed})
            tutorial->CheckAndProgress(step);
    // The popup is cleared before ShowMap runs below, because ShowTier may raise it again for the
    // map being opened.
    SetShown(r.yourCarSucksPopup, false);
    HideRaceList();
    LogPageView("RaceSelect");
    IMenu::Show(_animate);
    if (GarageSceneReferences::Instance != nullptr)
        GarageSceneReferences::Instance->ToggleMeshes(false);
    // Gating must come before ShowMap. After the tutorial it turns the navigation bar on, and
    // ShowMap may then turn it off again for the car popup; in the reverse order the bar would
    // show behind the popup.
    ApplyTutorialGating();
    // A tier outside 0 to 4 selects no map, and currentMap stays as it was.
    const int tier = SaveData::CurrentCarTier();
    if (tier >= 0 && tier <= 4)
        ShowMap(tier);
    if (NitroManager::Instance != nullptr)
        NitroManager::Instance->ToggleSuperNitro(false);
}

// Sets the tiles of the first map only, since the tutorial is played there. Later steps are tested
// first, so each branch covers the steps from its own bound up to the one above it. Every branch
// but the completed one falls through to the end, where the navigation bar and back button are
// hidden to keep the player on the guided path.
void MenuRaceSelect::ApplyTutorialGating()
{
    RaceSelectRefs& r = *referenceScript;
    if (r.tierMaps.empty())
        return;
    TierMap& map = r.tierMaps[0];
    const int step = Step();
    if (step >= static_cast<int>(TutorialStep::TutorialComplete))
    {
        SetTile(map.regulationRaceButton, true);
        SetTile(map.crewRaceButton, true);
        SetTile(map.ladderRaceButton, true);
        // Earlier steps switch some of these buttons off, so they have to be switched on again
        // explicitly; showing a tile does not change whether it can be pressed.
        SetTileEnabled(map.regulationRaceButton, true);
        SetTileEnabled(map.crewRaceButton, true);
        SetTileEnabled(map.ladderRaceButton, true);
        // The cast gives null when the tile carries some other kind of event, and the tourneys
        // then stay hidden.
        auto* ladder = map.ladderRaceButton != nullptr
                           ? dynamic_cast<LadderRaceEvent*>(map.ladderRaceButton->eventDataObject)
                           : nullptr;
        // Two finished ladder races open the tourneys: with a count of 1 the three tiles are
        // hidden, with 2 they appear.
        ShowTourneyTiles(map, ladder != nullptr && ladder->RacesCompleted() >= 2);
        SetShown(r.menuBottomNav, true);
        if (r.backButton != nullptr)
            SetShown(r.backButton->gameObject(), true);
        return;
    }
    if (step >= static_cast<int>(TutorialStep::ThirdRaceWon))
    {
        SetTile(map.regulationRaceButton, true);
        SetTile(map.crewRaceButton, true);
        SetTile(map.ladderRaceButton, true);
        // All three tiles are visible at this stage, but only the ladder can be pressed, which
        // leads the player to it.
        SetTileEnabled(map.regulationRaceButton, false);
        SetTileEnabled(map.crewRaceButton, false);
        SetTileEnabled(map.ladderRaceButton, true);
    }
    else if (step >= static_cast<int>(TutorialStep::FirstRaceWon))
    {
        // The regulation tile stays visible but cannot be pressed, while the crew tile appears
        // beside it. The ladder waits for the third win.
        SetTile(map.regulationRaceButton, true);
        SetTileEnabled(map.regulationRaceButton, false);
        SetTile(map.crewRaceButton, true);
        SetTile(map.ladderRaceButton, false);
    }
    else
    {
        SetTile(map.regulationRaceButton, true);
        SetTile(map.crewRaceButton, false);
        SetTile(map.ladderRaceButton, false);
    }
    SetShown(r.menuBottomNav, false);
    if (r.backButton != nullptr)
        SetShown(r.backButton->gameObject(), false);
}

// Closing the list here leaves its panel inactive, so the next OpenRaceList activates it and gets
// a fresh build.
void MenuRaceSelect::Hide()
{
    HideRaceList();
    IMenu::Hide();
}

// Until the tutorial is complete the press is swallowed, matching the on-screen back button that
// ApplyTutorialGating hides.
void MenuRaceSelect::OnBackButtonPressed()
{
    if (TutorialManager::CurrentTutorialStep == TutorialStep::TutorialComplete)
        IMenu::OnBackButtonPressed();
}

// Puts the old map away before opening the new one, so reselecting the current map hides it and
// then shows it again with its tiles restarted. Going from 0 to 2 deselects tab 0, hides map 0,
// opens map 2 and selects tab 2. An id without a map leaves nothing open.
void MenuRaceSelect::ShowMap(int _mapID)
{
    RaceSelectRefs& r = *referenceScript;
    const int maps = static_cast<int>(r.tierMaps.size());
    if (currentMap >= 0 && currentMap <= 4)
    {
        SetShown(r.SelectedLook(currentMap), false);
        SetShown(r.DeselectedLook(currentMap), true);
        // There can be fewer maps than tabs, so the tab looks are reset even where no map exists
        // to hide.
        if (currentMap < maps)
            r.tierMaps[static_cast<std::size_t>(currentMap)].HideTier();
    }
    if (_mapID >= 0 && _mapID <= 4 && _mapID < maps)
    {
        r.tierMaps[static_cast<std::size_t>(_mapID)].ShowTier(*this, static_cast<CarTiers>(_mapID));
        SetShown(r.SelectedLook(_mapID), true);
        SetShown(r.DeselectedLook(_mapID), false);
    }
    // The id is stored even when it was out of range; the check at the top of the next call then
    // skips the hiding step.
    currentMap = _mapID;
}

// Takes the zero-based map id and shows it one higher, so map 2 asks for a tier 3 car. The
// navigation bar is hidden while the popup is up.
void MenuRaceSelect::ShowSuckyCarPopup(int _mapID)
{
    RaceSelectRefs& r = *referenceScript;
    SetShown(r.menuBottomNav, false);
    SetShown(r.yourCarSucksPopup, true);
    if (r.popupTitleText != nullptr)
        r.popupTitleText->SetText(engine::TextFormat::Format("TIER {0} CAR NEEDED!", _mapID + 1));
    if (r.popupBodyText != nullptr)
        r.popupBodyText->SetText(
            engine::TextFormat::Format("YOU NEED TO PURCHASE A TIER {0} CAR IN ORDER TO RACE IN THIS "
                                       "TIER!\n\nPRESS THE BUTTON BELOW TO HEAD "
                                       "OVER TO THE CAR DEALERSHIP",
                                       _mapID + 1));
    if (r.suckyCarButton == nullptr)
        return;
    // The popup can be raised many times on one layout. Without clearing first, handlers would
    // pile up and one press would start several scene loads.
    r.suckyCarButton->onClick.Clear();
    // The nested callbacks capture nothing and look up the managers again at each stage, so they
    // do not depend on this menu or on pointers taken before the load.
    r.suckyCarButton->onClick.Add(
        []
        {
            // Drops the reference to the menu car before its environment is replaced.
            if (CarsManager::Instance != nullptr)
                CarsManager::Instance->spawnedMenuCar = {};
            if (MenuAudioController::Instance != nullptr)
                MenuAudioController::Instance->PlayButtonPress();
            MenuManager* menus = MenuManager::Instance;
            if (menus == nullptr)
                return;
            menus->ShowLoadingMenu(
                []
                {
                    if (CarsManager::Instance == nullptr)
                        return;
                    CarsManager::Instance->StartCoroutine(GameFlowManager::LoadSceneAndShowMenu(
                        BuildScenes::CarGarageEnvironment,
                        []
                        {
                            // The old environment is unloaded in the callback given to the garage
                            // load, and the purchase menu is requested after that.
                            engine::SceneManager::UnloadSceneAsync(std::string_view("MainMenuEnvironment"));
                            if (MenuManager::Instance != nullptr)
                                MenuManager::Instance->ShowCarPurchaseMenu();
                        }));
                });
        });
}

// Null means either that the tier has no map or that its map has no crew tile. Negative tiers are
// accepted, which DisplayNextCrew relies on for the first map.
RaceEventButton* MenuRaceSelect::GetCrewButtonForTier(CarTiers _tier) const
{
    const int index = static_cast<int>(_tier);
    if (referenceScript == nullptr || index < 0 ||
        index >= static_cast<int>(referenceScript->tierMaps.size()))
        return nullptr;
    return referenceScript->tierMaps[static_cast<std::size_t>(index)].crewRaceButton;
}

// Opens the screen on the given tier and plays its tourney reveal. A bad tier ends the coroutine
// before the screen is touched.
engine::Coroutine MenuRaceSelect::DisplayNewTourneys(CarTiers _tier)
{
    if (referenceScript == nullptr)
        co_return;
    const int map = static_cast<int>(_tier);
    if (map < 0 || map >= static_cast<int>(referenceScript->tierMaps.size()))
        co_return;
    MenuManager::Instance->ShowRaceSelect();
    // Input stays blocked for the two waits below, 3 seconds in all. Any new exit added between
    // here and the end must release the blocker first.
    SetShown(referenceScript->inputBlocker, true);
    // ContinueShow opens the map of the current car's tier, so the wanted map is chosen after the
    // screen has been requested.
    ShowMap(map);
    TierMap& tierMap = referenceScript->tierMaps[static_cast<std::size_t>(map)];
    tierMap.ShowTier(*this, _tier);
    tierMap.PlayTourneyAnim();
    co_await engine::WaitForSeconds(2.0f);
    co_await engine::WaitForSeconds(1.0f);
    SetShown(referenceScript->inputBlocker, false);
}

// Reveals the map of the given tier, then moves on to the crew overview and a dialogue. The crew
// for that dialogue comes from the map before: for tier 2 the crew tile of map 1 is read.
engine::Coroutine MenuRaceSelect::DisplayNextCrew(CarTiers _tier)
{
    if (referenceScript == nullptr)
        co_return;
    const int map = static_cast<int>(_tier);
    // After the last tier's crew there is no next map to reveal.
    if (map < 0 || map >= static_cast<int>(referenceScript->tierMaps.size()))
        co_return;
    MenuManager::Instance->ShowRaceSelect();
    SetShown(referenceScript->inputBlocker, true);
    ShowMap(map);
    TierMap& tierMap = referenceScript->tierMaps[static_cast<std::size_t>(map)];
    tierMap.ShowTier(*this, _tier);
    tierMap.PlayRevealAnim();
    // ShowTier raises the car popup when the player's car is below this tier, which is likely on a
    // newly opened map, so it is taken down to leave the reveal in view.
    SetShown(referenceScript->yourCarSucksPopup, false);
    co_await engine::WaitForSeconds(2.0f);
    co_await engine::WaitForSeconds(1.0f);
    // For map 0 this asks for tier -1 and gets null, so the sequence ends after the reveal.
    RaceEventButton* previous = GetCrewButtonForTier(static_cast<CarTiers>(map - 1));
    auto* crew = previous != nullptr ? dynamic_cast<CrewRaceEvent*>(previous->eventDataObject) : nullptr;
    // Released before the checks below, so leaving early still gives control back to the player.
    SetShown(referenceScript->inputBlocker, false);
    MenuManager* menus = MenuManager::Instance;
    if (crew == nullptr || crew->crewRaces.empty() || menus == nullptr || menus->crewOverview == nullptr ||
        menus->crewDialogueMenu == nullptr)
        co_return;
    CrewDialogueMenu* dialogue = menus->crewDialogueMenu;
    // This points at the last element inside crewRaces, so that container must not be resized
    // before the callback below has run.
    CrewEvent* boss = &crew->crewRaces.back();
    menus->crewOverview->Show(
        _tier, 0,
        [dialogue, crew, boss]
        { dialogue->ShowPopup(crew, boss, DialogueManager::DialogueType::BeforeRace, false); });
}

void MenuRaceSelect::HomeOnClick()
{
    if (MenuAudioController::Instance != nullptr)
        MenuAudioController::Instance->PlayMenuBack();
    MenuManager::Instance->ClearToMainMenu();
}

// With the car popup up, back leaves for the main menu, as the map behind it is not meant to be
// raced. Otherwise it closes the race list and restores the bar that ShowBackNav took away,
// staying on this screen.
void MenuRaceSelect::BackOnClick()
{
    if (MenuAudioController::Instance != nullptr)
        MenuAudioController::Instance->PlayMenuBack();
    RaceSelectRefs& r = *referenceScript;
    if (r.yourCarSucksPopup != nullptr && r.yourCarSucksPopup->activeSelf())
    {
        HomeOnClick();
        return;
    }
    HideRaceList();
    SetShown(r.menuBottomNav, true);
}

void MenuRaceSelect::OpenRaceList(RaceEvent* _event)
{
    if (referenceScript == nullptr || referenceScript->raceListPanel == nullptr)
        return;
    RaceListPanel& list = *referenceScript->raceListPanel;
    // Owner and event are set before the panel is activated or rebuilt, because the build needs
    // them.
    list.owner = this;
    list.eventData = _event;
    // Activation builds the list; an open list is built again at once.
    if (list.gameObject()->activeSelf())
        list.SpawnRacePanels();
    else
        list.gameObject()->SetActive(true);
}

void MenuRaceSelect::HideRaceList()
{
    if (referenceScript != nullptr && referenceScript->raceListPanel != nullptr)
        referenceScript->raceListPanel->gameObject()->SetActive(false);
}

void MenuRaceSelect::ShowBackNav()
{
    // The race list has its own back button, so the bar goes.
    if (referenceScript != nullptr)
        SetShown(referenceScript->menuBottomNav, false);
}

// The tier root is shown even when locked, since it holds both views. A locked tier returns early,
// so its tiles are never started and no car popup appears.
void MenuRaceSelect::TierMap::ShowTier(MenuRaceSelect& _screen, CarTiers _tier)
{
    SetShown(tierGO, true);
    const int tier = static_cast<int>(_tier);
    // Progress counts from zero like the maps: with progress 1, maps 0 and 1 are open and map 2
    // shows its locked view.
    if (SaveData::GameProgressTier() < tier)
    {
        SetShown(mapGO, false);
        SetShown(lockedGO, true);
        return;
    }
    SetShown(lockedGO, false);
    SetShown(mapGO, true);
    const Car* car = CarsManager::Instance != nullptr ? CarsManager::Instance->playerCurrentCar : nullptr;
    // A car of tier 1 on map 2 brings up the popup, but the tiles are still started below. The
    // tutorial is exempt, and without a current car there is nothing to compare.
    if (TutorialManager::CurrentTutorialStep == TutorialStep::TutorialComplete && car != nullptr &&
        static_cast<int>(car->tier) < tier)
        _screen.ShowSuckyCarPopup(tier);
    for (RaceEventButton* tile : {regulationRaceButton, crewRaceButton, ladderRaceButton,
                                  tourneyOneRaceButton, tourneyTwoRaceButton, tourneyThreeRaceButton})
        if (tile != nullptr)
        {
            // The owner is assigned before OnStart so that the tile already knows its screen when
            // it starts.
            tile->owner = &_screen;
            tile->OnStart();
        }
}

void MenuRaceSelect::TierMap::HideTier()
{
    SetShown(tierGO, false);
}

void MenuRaceSelect::TierMap::PlayRevealAnim()
{
    if (mapRevealAnim != nullptr)
        mapRevealAnim->Play();
}

// Activates the tiles first, whatever the ladder count, so the animation has something to reveal.
// They stay visible even if the layout has no animation.
void MenuRaceSelect::TierMap::PlayTourneyAnim()
{
    ShowTourneyTiles(*this, true);
    if (tourneyRevealAnim != nullptr)
        tourneyRevealAnim->Play();
}

void MenuRaceSelect::TierMap::Reflect(engine::Fields& _fields)
{
    _fields.Field("tierGO", tierGO);
    _fields.Field("lockedGO", lockedGO);
    _fields.Field("mapGO", mapGO);
    _fields.Field("mapRevealAnim", mapRevealAnim);
    _fields.Field("tourneyRevealAnim", tourneyRevealAnim);
    _fields.Field("regulationRaceButton", regulationRaceButton);
    _fields.Field("crewRaceButton", crewRaceButton);
    _fields.Field("ladderRaceButton", ladderRaceButton);
    _fields.Field("tourneyOneRaceButton", tourneyOneRaceButton);
    _fields.Field("tourneyTwoRaceButton", tourneyTwoRaceButton);
    _fields.Field("tourneyThreeRaceButton", tourneyThreeRaceButton);
}

// Registers the prefab and pip colours on top of the base fields. The layout pointer and
// currentMap are runtime state and are left out.
void MenuRaceSelect::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
    _fields.Field("greenColour", greenColour);
    _fields.Field("orangeColour", orangeColour);
    _fields.Field("redColour", redColour);
    _fields.Field("greyColour", greyColour);
}
