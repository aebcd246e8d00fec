/*
 * Lists the races of the event in eventData and prepares the buttons that start or skip one. Each
 * time the panel is enabled it hides the old sections and hands over to one filler by event type,
 * which reuses the rows of earlier lists where it can. UpdateRacePanel then ties the price, prize,
 * difficulty and button actions to a single race; the crew filler calls it directly for the next
 * member. Progress is read from the event and the chosen race is shared through GameFlowManager,
 * so eventData has to be set before the panel is enabled.
 */
#include "game/Scripts/NMenu/MenuScripts/RaceListPanel.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/PluginInterface/NativeUtils/QMNativeUtilsManager.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/RaceResult.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Helpers/AffordCheckType.h"
#include "game/Scripts/Helpers/MiscHelper.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/CrewDialogueMenu.h"
#include "game/Scripts/NMenu/MenuScripts/CrewRaceSelectButton.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseUpgrades.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCrewOverview.h"
#include "game/Scripts/NMenu/MenuScripts/MenuOnboarding.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRaceSelect.h"
#include "game/Scripts/NMenu/MenuScripts/RacePanel.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/Races/CrewEvent.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "game/Scripts/Races/TourneyRaceEvent.h"
#include "game/Scripts/Utility/GenericExtensions.h"

static engine::ComponentRegistration<RaceListPanel> registration("RaceListPanel");

namespace
{
const engine::Color Black{0.0f, 0.0f, 0.0f, 1.0f};
const engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};

using MenuWidgets::SetShown;
using MenuWidgets::SetText;

void SetColour(engine::Image* _image, engine::Color _colour)
{
    if (_image != nullptr)
        _image->color = _colour;
}
bool TutorialComplete()
{
    return TutorialManager::CurrentTutorialStep == TutorialStep::TutorialComplete;
}
void ReportTutorial(TutorialStep _step)
{
    if (TutorialManager::Instance != nullptr)
        TutorialManager::Instance->CheckAndProgress(_step);
}
} // namespace

// The list is rebuilt on every enable, so races won since the panel was last open are counted.
void RaceListPanel::OnEnable()
{
    SpawnRacePanels();
}

void RaceListPanel::SpawnRacePanels()
{
    SetShown(devSkipButton, QMNativeUtilsManager::IsInHouseDevBuild() && TutorialComplete());
    // The three sections start hidden and a filler shows just its own, so a panel that listed a
    // crew before does not keep that section beside a ladder.
    SetShown(regulationGO, false);
    SetShown(ladderGO, false);
    SetShown(crewGO, false);
    if (eventData == nullptr)
    {
        // Nothing to race: the race button must not start the race the list showed before.
        engine::Debug::LogWarning("RaceListPanel: no race event to list");
        SetShown(prizePanel, false);
        SetShown(upgradePanel, false);
        SetShown(raceButton, false);
        // The old handlers also hold pointers to the event they were made for, and clearing them
        // lets go of those too.
        if (raceButton != nullptr)
            raceButton->onClick.Clear();
        if (devSkipButton != nullptr)
            devSkipButton->onClick.Clear();
        SetShown(devSkipButton, false);
        return;
    }
    // The fillers replace this with a fixed heading, so the event's own title stays only when no
    // filler runs.
    SetText(listTitle, eventData->Title());
    switch (eventData->RaceEventType())
    {
    case RaceEventTypes::Ladder:
        SpawnLadderPanels();
        break;
    case RaceEventTypes::Regulation:
        SpawnRegulationPanels();
        break;
    case RaceEventTypes::Crew:
        SpawnCrewPanels();
        break;
    case RaceEventTypes::Tournament:
        SpawnTourneyPanels();
        break;
    case RaceEventTypes::NONE:
        engine::Debug::LogError("RaceEventSetupError: Type not set");
        break;
    default:
        break;
    }

    struct TierLook
    {
        const char* text;
        engine::Color colour;
    };
    // Indexed by the numeric value of raceTier, so the order matters: 0 gives T1 in red and 1
    // gives T2 in blue. A value outside 0 to 4 leaves the text and colours of the previous event.
    const TierLook looks[] = {{"T1", {1.0f, 0.0f, 0.0f, 1.0f}},
                              {"T2", {0.0f, 0.0f, 1.0f, 1.0f}},
                              {"T3", {1.0f, 0.92f, 0.016f, 1.0f}},
                              {"T4", {0.0f, 1.0f, 0.0f, 1.0f}},
                              {"T5", {1.0f, 0.0f, 1.0f, 1.0f}}};
    const int tier = static_cast<int>(eventData->raceTier);
    if (tier >= 0 && tier < 5)
    {
        SetText(tierText, looks[tier].text);
        SetColour(topBarImage, looks[tier].colour);
        if (tierImage != nullptr && MenuSprites::Instance != nullptr)
            tierImage->sprite =
                tier == 1 ? MenuSprites::Instance->t2TierBox : MenuSprites::Instance->t1TierBox;
    }
    if (!TutorialComplete())
        StartCoroutine(DelayForTutorial());
}

// Waits three seconds in all before pointing at the race button. The overlay and the panel's state
// are looked up after the wait, since the player may have left the list by then.
engine::Coroutine RaceListPanel::DelayForTutorial()
{
    co_await engine::WaitForSeconds(2.0f);
    co_await engine::WaitForSeconds(1.0f);
    MenuOnboarding* overlay =
        TutorialManager::Instance != nullptr ? TutorialManager::Instance->onboardingPopups : nullptr;
    if (overlay != nullptr && raceButton != nullptr && gameObject()->activeInHierarchy())
        overlay->ShowCircle(raceButton, false, false);
}

// Works as a pool: a row that exists is shown again, and a missing one is copied from the template
// and added at the end. Callers have to ask for indexes in rising order from 0, because a call
// adds at most one row: with 3 rows, index 1 reuses the second and index 3 makes the fourth.
// Returns null when there is no template or the copy fails, and callers then skip that race. The
// parent matters only for a new row.
RacePanel* RaceListPanel::RowAt(std::vector<RacePanel*>& _rows, std::size_t _index,
                                engine::Transform* _parent)
{
    if (_index < _rows.size())
    {
        _rows[_index]->gameObject()->SetActive(true);
        return _rows[_index];
    }
    if (racePanelToCopy == nullptr)
        return nullptr;
    RacePanel* row = GenericExtensions::Duplicate(racePanelToCopy);
    if (row == nullptr)
        return nullptr;
    if (_parent != nullptr)
        row->transform()->SetParent(_parent, false);
    // Placing new rows last keeps the order on screen the same as the order in the list.
    row->transform()->SetAsLastSibling();
    row->transform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    // Set before the row is activated and before the caller fills it, so the row can already reach
    // this panel in both steps.
    row->owner = this;
    row->gameObject()->SetActive(true);
    _rows.push_back(row);
    return row;
}

// The prize and race button share their fate, and the upgrade prompt takes their place when the
// race is not open to the player.
void RaceListPanel::ShowRaceBlock(bool _raceable)
{
    SetShown(prizePanel, _raceable);
    SetShown(raceButton, _raceable);
    SetShown(upgradePanel, !_raceable);
}

void RaceListPanel::SpawnLadderPanels()
{
    SetText(listTitle, "LADDER");
    auto& ladder = *static_cast<LadderRaceEvent*>(eventData);
    // Ladders and tournaments share these rows, so they are hidden first. If an earlier list made
    // 10 rows and this one has 6 races, the last 4 stay hidden.
    for (RacePanel* row : spawnedLadderPanels)
        row->gameObject()->SetActive(false);
    for (std::size_t i = 0; i < ladder.races.size(); ++i)
        if (RacePanel* row = RowAt(spawnedLadderPanels, i, ladderPanelParent))
            row->SetPanelValues(&ladder, &ladder.races[i]);
    SetShown(ladderGO, true);
    ShowRaceBlock(true);
    // An empty ladder skips the scroll, as the share would be zero divided by zero. With 3 of 12
    // races done the list scrolls to 0.25.
    if (!ladder.races.empty())
        StartCoroutine(UpdateScrollPos(static_cast<float>(ladder.RacesCompleted()) /
                                       static_cast<float>(ladder.races.size())));
}

// Fills the same rows as a ladder, then decides by the car's upgrade whether the race block or the
// upgrade prompt goes with them. The races are listed in both cases.
void RaceListPanel::SpawnTourneyPanels()
{
    SetText(listTitle, "TOURNAMENT");
    auto& tourney = *static_cast<TourneyRaceEvent*>(eventData);
    for (RacePanel* row : spawnedLadderPanels)
        row->gameObject()->SetActive(false);
    for (std::size_t i = 0; i < tourney.races.size(); ++i)
        if (RacePanel* row = RowAt(spawnedLadderPanels, i, ladderPanelParent))
            row->SetPanelValues(&tourney, &tourney.races[i]);
    SetShown(ladderGO, true);
    if (!tourney.races.empty())
        StartCoroutine(UpdateScrollPos(static_cast<float>(tourney.RacesCompleted()) /
                                       static_cast<float>(tourney.races.size())));
    if (DoesPlayerHaveUpgrade(tourney.upgradeType, tourney.upgradeTierRequirement))
    {
        ShowRaceBlock(true);
        return;
    }
    ShowRaceBlock(false);
    std::string kind(engine::EnumToString(tourney.upgradeType));
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF, which a plain char may hold.
    for (char& c : kind)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    SetText(upgradeText, kind);
    if (upgradeImage != nullptr && MenuSprites::Instance != nullptr)
        upgradeImage->sprite = MenuSprites::Instance->GetUpgradeWireframe(tourney.upgradeType);
    if (upgradeButton == nullptr)
        return;
    // The filler runs on every enable, so without this the handlers would pile up and one tap
    // would run them all.
    upgradeButton->onClick.Clear();
    // The upgrade type and stage are copied into the handler, so it does not read the tournament
    // again when tapped.
    upgradeButton->onClick.Add(
        [this, kind = tourney.upgradeType, stage = tourney.upgradeTierRequirement]
        {
            if (MenuAudioController::Instance != nullptr)
                MenuAudioController::Instance->PlayMenuBack();
            // Hidden before the menu lookup, so the list closes even when there is no menu
            // manager.
            gameObject()->SetActive(false);
            MenuManager* menus = MenuManager::Instance;
            if (menus == nullptr)
                return;
            // The upgrades screen opens on the stage the tournament asks for.
            if (menus->carPurchaseUpgradesMenu != nullptr)
                menus->carPurchaseUpgradesMenu->OverrideShownPanel(kind, stage);
            menus->ShowUpgradesMenu();
        });
}

// Regulation lists difficulties rather than races, one row for each, in a row list and parent of
// its own. There is no scroll step here.
void RaceListPanel::SpawnRegulationPanels()
{
    SetText(listTitle, "REGULATION");
    auto& regulation = *static_cast<RegulationRaceEvent*>(eventData);
    for (std::size_t i = 0; i < regulation.difficulties.size(); ++i)
        if (RacePanel* row = RowAt(spawnedRegulationPanels, i, regulationPanelParent))
            row->SetPanelValues(&regulation, &regulation.difficulties[i]);
    SetShown(regulationGO, true);
    ShowRaceBlock(true);
}

// Uses the crew buttons already assigned to spawnedCrewPanels instead of copying rows. The
// completed count splits them: with 3 won, buttons 0 to 2 are set up as beaten, button 3 is the
// race on offer, and the later ones get false for both flags. Only the button on offer fills the
// race panel.
void RaceListPanel::SpawnCrewPanels()
{
    SetText(listTitle, "CREW");
    auto& crew = *static_cast<CrewRaceEvent*>(eventData);
    SetShown(tier1GO, crew.raceTier == CarTiers::Tier1);
    SetShown(tier2GO, crew.raceTier == CarTiers::Tier2);
    const int won = crew.RacesCompleted();
    // Tiers other than the first two have no portrait list, so the pointer is null and the
    // colouring step below is skipped.
    std::vector<engine::Image*>* portraits = crew.raceTier == CarTiers::Tier1   ? &crew1Images
                                             : crew.raceTier == CarTiers::Tier2 ? &crew2Images
                                                                                : nullptr;
    // A crew needs eight members for its list; a shorter one fills what it has.
    const std::size_t members = std::min<std::size_t>({8, crew.crewRaces.size(), spawnedCrewPanels.size()});
    for (std::size_t i = 0; i < members; ++i)
    {
        CrewRaceSelectButton* button = spawnedCrewPanels[i];
        CrewEvent* member = &crew.crewRaces[i];
        const int index = static_cast<int>(i);
        if (index < won)
            button->SetUpButton(member, true, true);
        else if (index == won)
        {
            const RaceDifficulty difficulty = button->SetUpButton(member, false, true);
            // Set while listing rather than on the tap, because DevSkipClicked reads it to find
            // the event whose progress it raises.
            GameFlowManager::currentRaceEvent = &crew;
            // Both handlers refer to the crew event itself and to a member inside its crewRaces.
            // The event has to outlive them, and crewRaces must not be resized while they are
            // wired.
            UpdateRacePanel(
                RaceEventTypes::Crew, static_cast<float>(member->energyCost), member->coinReward, difficulty,
                [&crew, member]
                {
                    // Energy is spent before any dialogue or race opens. If the purchase is
                    // refused nothing further happens here, and the wrapper in UpdateRacePanel
                    // then hides the list.
                    if (!MiscHelper::TryAndBuy(AffordCheckType::Energy, member->energyCost))
                        return;
                    ReportTutorial(TutorialStep::CrewSelected);
                    ReportTutorial(TutorialStep::CrewSelectedTwo);
                    MenuManager* menus = MenuManager::Instance;
                    if (menus == nullptr || menus->crewOverview == nullptr ||
                        menus->crewDialogueMenu == nullptr)
                    {
                        // Without the crew menus the paid race still starts.
                        GameFlowManager::StartCrewRace(&crew, member, false, SceneReference{});
                        return;
                    }
                    CrewDialogueMenu* dialogue = menus->crewDialogueMenu;
                    // The race does not start here: the overview is shown first and is given a
                    // callback that opens the pre-race dialogue for the same member. The callback
                    // keeps the dialogue pointer checked above, so it needs no second lookup.
                    menus->crewOverview->Show(crew.raceTier, crew.RacesCompleted(),
                                              [dialogue, &crew, member] {
                                                  dialogue->ShowPopup(
                                                      &crew, member,
                                                      DialogueManager::DialogueType::BeforeRace, false);
                                              });
                },
                [this, &crew, member, index]
                {
                    // A null race ends the skip before the current race or any result is touched.
                    std::unique_ptr<Race> race = member->SetUpRace(&crew, index);
                    if (!race)
                        return;
                    // Ownership passes to GameFlowManager, replacing the race it held, before the
                    // skip works out the result.
                    GameFlowManager::currentRace = std::move(race);
                    // No race is driven, so the opponent's time is drawn at random from the
                    // member's own range.
                    DevSkipClicked(engine::Random::Range(member->minFinishTime, member->maxFinishTime));
                });
        }
        else
            button->SetUpButton(member, false, false);
        // Only the next opponent's portrait is white: with 2 won that is the third, while beaten
        // and later members take the fade colour.
        if (portraits != nullptr && i < portraits->size())
            SetColour((*portraits)[i], index == won ? White : crewImageFadeColour);
    }
    SetShown(crewGO, true);
    ShowRaceBlock(true);
    ReportTutorial(TutorialStep::RacesSelectedTwo);
    ReportTutorial(TutorialStep::RacesSelectedThree);
}

// Points the whole race block at one race. Both buttons drop their old actions and take the new
// ones, so a tap cannot start a race chosen earlier.
void RaceListPanel::UpdateRacePanel(RaceEventTypes _type, float _energyCost, int _prizeMoney,
                                    RaceDifficulty _raceDifficulty,
                                    std::function<void()> _raceButtonClickAction,
                                    std::function<void()> _devSkipClickAction)
{
    // Ladder and tournament go through the same row list because they share it. A crew event has
    // no RacePanel rows, so it passes both branches by.
    if (_type == RaceEventTypes::Regulation)
        for (RacePanel* row : spawnedRegulationPanels)
            row->TryDisableSelect();
    else if (_type == RaceEventTypes::Ladder || _type == RaceEventTypes::Tournament)
        for (RacePanel* row : spawnedLadderPanels)
            row->TryDisableSelect();
    SetText(prizeText, std::to_string(_prizeMoney));
    // The image is full at a cost of 10, so a cost of 5 fills half of it.
    if (energyImage != nullptr)
        energyImage->SetFillAmount(_energyCost / 10.0f);

    // The colours belong to the owning screen. Without one, the difficulty text and its three
    // images keep what they showed before.
    const MenuRaceSelect* s = owner;
    if (s != nullptr)
    {
        switch (_raceDifficulty)
        {
        case RaceDifficulty::Easy:
            SetText(difficultyText, "EASY");
            SetColour(difficultyImageOne, s->greenColour);
            SetColour(difficultyImageTwo, Black);
            SetColour(difficultyImageThree, Black);
            break;
        case RaceDifficulty::Medium:
            SetText(difficultyText, "MEDIUM");
            SetColour(difficultyImageOne, s->orangeColour);
            SetColour(difficultyImageTwo, s->orangeColour);
            SetColour(difficultyImageThree, Black);
            break;
        case RaceDifficulty::Hard:
            SetText(difficultyText, "HARD");
            SetColour(difficultyImageOne, s->redColour);
            SetColour(difficultyImageTwo, s->redColour);
            SetColour(difficultyImageThree, s->redColour);
            break;
        }
    }
    if (raceButton != nullptr)
    {
        raceButton->onClick.Clear();
        // The caller's action is moved into a wrapper that runs it first and then hides the list.
        // An empty action is allowed and just closes the list.
        raceButton->onClick.Add(
            [this, action = std::move(_raceButtonClickAction)]
            {
                if (action)
                    action();
                gameObject()->SetActive(false);
            });
    }
    if (devSkipButton != nullptr)
    {
        devSkipButton->onClick.Clear();
        devSkipButton->onClick.Add(
            [this, action = std::move(_devSkipClickAction)]
            {
                if (action)
                    action();
                gameObject()->SetActive(false);
            });
    }
}

// Compares the current car's fitted tier for one kind of upgrade with a tournament's requirement.
// With no car data or an unlisted kind the answer is false, which makes the tournament show the
// upgrade prompt instead of the race button.
bool RaceListPanel::DoesPlayerHaveUpgrade(UpgradePurchaseType _type, int _upgradeTier) const
{
    const CarData* data =
        CarsManager::Instance != nullptr ? CarsManager::Instance->CurrentCarData() : nullptr;
    if (data == nullptr)
        return false;
    int fitted = 0;
    switch (_type)
    {
    case UpgradePurchaseType::Engine:
        fitted = data->EngineUpgradeTier();
        break;
    case UpgradePurchaseType::Turbo:
        fitted = data->TurboUpgradeTier();
        break;
    case UpgradePurchaseType::Intake:
        fitted = data->IntakeUpgradeTier();
        break;
    case UpgradePurchaseType::Nitro:
        fitted = data->NitroUpgradeTier();
        break;
    case UpgradePurchaseType::Body:
        fitted = data->BodyUpgradeTier();
        break;
    case UpgradePurchaseType::Transmission:
        fitted = data->TransmissionUpgradeTier();
        break;
    default:
        return false;
    }
    // One tier below the number asked for is enough: a requirement of 3 passes with 2 fitted and
    // fails with 1, and a requirement of 1 passes with 0.
    return fitted >= _upgradeTier - 1;
}

// Ends a race without driving it: the player's run is simulated, compared with the given opponent
// time, and reported through the usual end-of-race menu. The current race event has to be set
// beforehand for a win to count towards it.
void RaceListPanel::DevSkipClicked(float _opponentFinishTime)
{
    const GameFlowManager::EstimatedFinishTimes player = GameFlowManager::SimulatePlayerFinishTime();
    engine::Debug::Log(engine::TextFormat::Format("PLAYER FINISH TIME: {0} ||| OPPONENT FINISH TIME: {1}",
                                                  player.finishTime, _opponentFinishTime));
    // A perfect launch and five perfect shifts: 30 and 100 coins.
    RaceResult& result = GameFlowManager::raceResult;
    result.Begin();
    result.AddPerfectStart();
    for (int shift = 0; shift < 5; ++shift)
        result.AddPerfectShift();
    // These figures are stored before the end-of-race menu opens, so they are in place when it is
    // shown.
    TempData::fakePlayerTime = player.finishTime;
    TempData::fakeOpponentTime = _opponentFinishTime;
    TempData::fakePlayerTopSpeed = player.topSpeed;
    TempData::fakePlayerTo60 = player.timeToSixty;
    TempData::fakePlaeyrTo100 = player.timeToHundred;
    // The lower time wins and a tie counts as a loss, the same as in the menu call below: 12.0
    // against 12.5 seconds is a win, 12.5 against 12.5 is not.
    if (_opponentFinishTime > player.finishTime)
    {
        RaceEvent* raceEvent = GameFlowManager::currentRaceEvent;
        // A win moves a ladder or crew on by one, which makes the next entry the one on offer when
        // the list is rebuilt. Both casts give null for another kind of event or for none, and no
        // count changes.
        if (auto* ladder = dynamic_cast<LadderRaceEvent*>(raceEvent))
            ladder->SetRacesCompleted(ladder->RacesCompleted() + 1);
        else if (auto* crew = dynamic_cast<CrewRaceEvent*>(raceEvent))
            crew->SetRacesCompleted(crew->RacesCompleted() + 1);
    }
    if (MenuManager::Instance != nullptr)
        MenuManager::Instance->ShowEndOfRaceMenu(player.finishTime < _opponentFinishTime, true);
}

// Scrolls one frame after the rows were shown, so the position is not applied in the same frame in
// which the list changed. The value is the share of races completed, from 0 for none to 1 for all.
engine::Coroutine RaceListPanel::UpdateScrollPos(float _pos)
{
    co_await engine::NextFrame{};
    if (ladderScroll != nullptr)
        ladderScroll->SetHorizontalNormalizedPosition(_pos);
}

// The event, the owner and the two lists of copied rows are not reflected, as they are filled at
// run time. The crew buttons are, because SpawnCrewPanels expects them to exist already and never
// makes any.
void RaceListPanel::Reflect(engine::Fields& _fields)
{
    _fields.Field("listTitle", listTitle);
    _fields.Field("tierText", tierText);
    _fields.Field("difficultyText", difficultyText);
    _fields.Field("prizeText", prizeText);
    _fields.Field("upgradeText", upgradeText);
    _fields.Field("raceButton", raceButton);
    _fields.Field("devSkipButton", devSkipButton);
    _fields.Field("upgradeButton", upgradeButton);
    _fields.Field("topBarImage", topBarImage);
    _fields.Field("tierImage", tierImage);
    _fields.Field("energyImage", energyImage);
    _fields.Field("difficultyImageOne", difficultyImageOne);
    _fields.Field("difficultyImageTwo", difficultyImageTwo);
    _fields.Field("difficultyImageThree", difficultyImageThree);
    _fields.Field("upgradeImage", upgradeImage);
    _fields.Field("crew1Images", crew1Images);
    _fields.Field("crew2Images", crew2Images);
    _fields.Field("prizePanel", prizePanel);
    _fields.Field("upgradePanel", upgradePanel);
    _fields.Field("regulationGO", regulationGO);
    _fields.Field("ladderGO", ladderGO);
    _fields.Field("crewGO", crewGO);
    _fields.Field("tier1GO", tier1GO);
    _fields.Field("tier2GO", tier2GO);
    _fields.Field("regulationPanelParent", regulationPanelParent);
    _fields.Field("ladderPanelParent", ladderPanelParent);
    _fields.Field("ladderScroll", ladderScroll);
    _fields.Field("racePanelToCopy", racePanelToCopy);
    _fields.Field("spawnedCrewPanels", spawnedCrewPanels);
    _fields.Field("crewImageFadeColour", crewImageFadeColour);
}
