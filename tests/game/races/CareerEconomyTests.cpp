/*
 * Simulates a player's career through the first four tiers, prints a table of the results and
 * checks that the number of races per tier stays between 20 and 60. Career holds the money, fuel,
 * clock and fitted car; TierCareer holds one tier's events and win counts. PlayTier repeatedly
 * buys a stage or asks Offers for the available races and runs the best one, whose win counter is
 * advanced through a pointer into TierCareer. TakeCar must come before buying or racing, because
 * both depend on the car and its simulated time.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "RacesFixture.h"
#include "engine/core/Random.h"
#include "engine/reflect/DataAssetCache.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarUpgradeData.h"
#include "game/Scripts/Cars/UpgradePurchaseType.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"
#include "game/Scripts/Races/CrewEvent.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/LadderEvent.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/RegulationDifficulties.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "game/Scripts/Races/TourneyEvent.h"
#include "game/Scripts/Races/TourneyRaceEvent.h"

// A career over the real data: the cheapest car of each tier, the tier's race events, the upgrade
// tables, a player who wins two races in three of those the car's perfect run can win, and racing as
// fuel allows. docs/economy.md holds the table this prints.
namespace
{
// Indexed by zero-based tier. The same list gives the car being driven and, at tier + 1, the car
// being saved for.
const char* const cheapestCar[5] = {
    "Resources/Cars/PlayerCarsData/Tier1/Amateur/00-Apex500.asset.json",
    "Resources/Cars/PlayerCarsData/Tier2/Amateur/00-BWMM2.asset.json",
    "Resources/Cars/PlayerCarsData/Tier3/00-MercedasCAL.asset.json",
    "Resources/Cars/PlayerCarsData/Tier4/00-PosheGT.asset.json",
    "Resources/Cars/PlayerCarsData/Tier5/00-LagazziChirlo.asset.json",
};
const char* const upgradeTable[2] = {"Resources/Cars/Upgrades/CarUpgradeDataTier1.asset.json",
                                     "Resources/Cars/Upgrades/CarUpgradeDataTier2To5.asset.json"};
// The order matters: a position in this array is the kind number used by Career::fitted and
// BuyStage, so nitro is kind 3.
constexpr UpgradePurchaseType Kinds[6] = {UpgradePurchaseType::Engine, UpgradePurchaseType::Turbo,
                                          UpgradePurchaseType::Intake, UpgradePurchaseType::Nitro,
                                          UpgradePurchaseType::Body,   UpgradePurchaseType::Transmission};
// The start of the record and what the tutorial pays and spends (its grant, the first car, the first
// nitro stage, then a regulation race, the crew rematch and a ladder race won).
constexpr int StartingCoins = 2000;
constexpr int TutorialGrant = 51500;
// Limits the fuel regained while racing, and is also what a new career starts with.
constexpr int MaxFuel = 10;
constexpr int MinutesPerFuel = 5;
// A race, from the list to the list again.
constexpr int MinutesPerRace = 1;
// Stops a tier whose goal is never reached. Such a run ends far above the 60 races the test
// allows, so it shows as a failure instead of a hang.
constexpr int RaceBound = 1000;

std::string TierFolder(int _tier)
{
    return "Resources/Races/Tier" + std::to_string(_tier + 1) + "/";
}

// Tier 0 has its own table and the later tiers share the second one. Callers dereference the
// result at once, so both assets must load.
const CarUpgradeData* UpgradeTable(int _tier)
{
    return engine::DataAssetCache::Load<CarUpgradeData>(upgradeTable[_tier == 0 ? 0 : 1]);
}

// Adds the coin price of each stage of the six kinds. As tiers 1 to 4 read the same table, they
// give the same total.
int FullSetPrice(int _tier)
{
    int total = 0;
    for (UpgradePurchaseType kind : Kinds)
        for (const CarUpgradeData::CarUpgradeLevel& stage : UpgradeTable(_tier)->GetUpgradeListFromType(kind))
            total += stage.baseCurrencyPrice;
    return total;
}

// One tier's events and the player's progress through them.
struct TierCareer
{
    // These point at assets obtained from the cache; this struct does not free them.
    RegulationRaceEvent* regulation = nullptr;
    LadderRaceEvent* ladder = nullptr;
    CrewRaceEvent* crew = nullptr;
    std::vector<TourneyRaceEvent*> tourneys;
    // A win count is also the index of the next race, so with 3 crew wins the next opponent is
    // crewRaces[3].
    int crewWins = 0;
    int ladderWins = 0;
    // Runs parallel to tourneys. Offers hands out addresses of its elements, so it must not be
    // resized while offers exist.
    std::vector<int> tourneyWins;

    // Builds file names from the one-based tier number: tier 0 reads
    // Resources/Races/Tier1/LadderTier1.asset.json. The regulation, ladder and crew events are
    // required, whereas a tournament that does not load is left out. Tournaments are appended, so
    // call this once on a fresh object.
    bool Load(int _tier)
    {
        const std::string folder = TierFolder(_tier);
        regulation = engine::DataAssetCache::Load<RegulationRaceEvent>(
            folder + "RegulationTier" + std::to_string(_tier + 1) + ".asset.json");
        ladder = engine::DataAssetCache::Load<LadderRaceEvent>(folder + "LadderTier" +
                                                               std::to_string(_tier + 1) + ".asset.json");
        crew = engine::DataAssetCache::Load<CrewRaceEvent>(folder + "CrewTier" + std::to_string(_tier + 1) +
                                                           ".asset.json");
        for (const char* name : {"TourneyTier", "TourneyTwoTier", "TourneyThreeTier"})
            if (auto* tourney = engine::DataAssetCache::Load<TourneyRaceEvent>(
                    folder + name + std::to_string(_tier + 1) + ".asset.json"))
                tourneys.push_back(tourney);
        tourneyWins.assign(tourneys.size(), 0);
        return regulation != nullptr && ladder != nullptr && crew != nullptr && !crew->crewRaces.empty();
    }
    // The next tier opens with the win before the boss race.
    bool NextTierOpen() const { return crewWins >= static_cast<int>(crew->crewRaces.size()) - 1; }
};

// A race the player may pick, with what it pays and costs.
struct Offer
{
    // Owning the race makes an offer movable but not copyable, which is why PlayTier goes through
    // offers by reference. PlayTier passes over an offer whose race is null.
    std::unique_ptr<Race> race;
    int fuel = 0;
    float minTime = 0.0f;
    float maxTime = 0.0f;
    // The win counter to advance, inside the TierCareer that produced the offer. It is null for
    // regulation races, which can be repeated without moving anything forward.
    int* progress = nullptr;
    // Used to rank the offers. The coins actually paid after a win come from the race's own
    // rewardCash.
    int reward = 0;
};

// What PlayTier reports for one tier. Minutes, races and purchases count from the moment PlayTier
// starts, so the tutorial's nitro stage is not among them.
struct TierResult
{
    int startCoins = 0;
    int races = 0;
    int wins = 0;
    int minutes = 0;
    int stages = 0;
    int stageCoins = 0;
    int endCoins = 0;
    float startTime = 0.0f;
    float endTime = 0.0f;
};

// The player as carried from tier to tier. Coins, fuel and the clock survive a change of car,
// while the fitted stages belong to the current car and are cleared by TakeCar.
class Career
{
public:
    int coins = 0;
    int fuel = MaxFuel;
    int minutes = 0;
    // Racing minutes not yet turned into fuel; below MinutesPerFuel once a race has ended.
    int fuelMinutes = 0;
    Car* car = nullptr;
    // Stages fitted per kind, in the order of Kinds. The value is also the index of the next stage
    // to buy.
    int fitted[6] = {};
    int tier = 0;

    // Switches cars without charging for them; the test subtracts the price itself. The fitted
    // counts are cleared before Refigure, or the new car would be given the old one's stages.
    void TakeCar(int _tier)
    {
        tier = _tier;
        car = engine::DataAssetCache::Load<Car>(cheapestCar[_tier]);
        car->InitialiseSaveData();
        for (int& stages : fitted)
            stages = 0;
        Refigure();
    }

    float PerfectTime() const { return perfectTime; }

    // Fits the kind's next stage when the player can pay for it.
    bool BuyStage(int _kind, int& _spent)
    {
        const auto& stages = UpgradeTable(tier)->GetUpgradeListFromType(Kinds[_kind]);
        // The size test comes first so that a finished kind is never used to index past its last
        // stage. A refusal leaves the coins and the running total unchanged.
        if (fitted[_kind] >= static_cast<int>(stages.size()) ||
            coins < stages[fitted[_kind]].baseCurrencyPrice)
            return false;
        // Both uses of the price come before the increment, which makes the same expression refer
        // to the following stage.
        coins -= stages[fitted[_kind]].baseCurrencyPrice;
        _spent += stages[fitted[_kind]].baseCurrencyPrice;
        ++fitted[_kind];
        Refigure();
        return true;
    }
    // The cheapest stage still to fit, or -1.
    int CheapestStage() const
    {
        // Looks at the next stage of each unfinished kind and ignores what the player can afford,
        // which BuyStage decides. On equal prices the kind listed earlier in Kinds is kept.
        int best = -1;
        int bestPrice = 0;
        for (int kind = 0; kind < 6; ++kind)
        {
            const auto& stages = UpgradeTable(tier)->GetUpgradeListFromType(Kinds[kind]);
            if (fitted[kind] >= static_cast<int>(stages.size()))
                continue;
            const int price = stages[fitted[kind]].baseCurrencyPrice;
            if (best < 0 || price < bestPrice)
            {
                best = kind;
                bestPrice = price;
            }
        }
        return best;
    }

    // The share of a target-time range the car's perfect run beats.
    float WinnableShare(float _min, float _max) const
    {
        // For targets from 10 to 12, a perfect run of 9 gives 1, one of 11.5 gives 0.25 and one of
        // 12 gives 0. The share equals a chance only if targets are spread evenly over the range.
        if (perfectTime < _min)
            return 1.0f;
        // Also catches a range of no width, which would divide by zero below.
        if (perfectTime >= _max || _max <= _min)
            return 0.0f;
        return (_max - perfectTime) / (_max - _min);
    }

    // Fuel first, waiting as long as it takes; then the race: a win when the perfect run beats the
    // drawn target and the player drives it well, two times in three.
    bool Race(const Offer& _offer)
    {
        // Waits in steps of one fuel: with 1 in the tank and a cost of 3 there are two waits,
        // adding ten minutes to the clock. Waiting does not count towards fuelMinutes, as its fuel
        // is added here directly.
        while (fuel < _offer.fuel)
        {
            minutes += MinutesPerFuel;
            fuel += 1;
        }
        fuel -= _offer.fuel;
        minutes += MinutesPerRace;
        fuelMinutes += MinutesPerRace;
        // With one minute per race and five per fuel, every fifth race gives one fuel back. At a
        // full tank the minutes are still used up and the extra fuel is lost.
        while (fuelMinutes >= MinutesPerFuel)
        {
            fuelMinutes -= MinutesPerFuel;
            fuel = std::min(MaxFuel, fuel + 1);
        }
        // Drawn before the times are compared, so a race takes one number from the generator here
        // whether or not it could be won.
        const bool drivenWell = engine::Random::value() < 2.0f / 3.0f;
        // Equalling the target is a loss. By this point fuel and time have been spent, so losing
        // costs both and brings neither coins nor progress.
        if (!(perfectTime < _offer.race->finishTime) || !drivenWell)
            return false;
        coins += _offer.race->rewardCash;
        if (_offer.progress != nullptr)
            ++*_offer.progress;
        return true;
    }

private:
    // Resets the upgraded values to the stock ones and replays the fitted stages in order, so the
    // result follows from the fitted counts alone. With two engine stages and one nitro stage it
    // applies engine 0, engine 1 and nitro 0. The time is simulated last because it depends on the
    // finished values.
    void Refigure()
    {
        car->upgradedMaxSpeed = car->baseMaxSpeed;
        car->upgradedPower = car->basePower;
        car->upgradedMass = car->baseMass;
        car->upgradedAcceleration = car->baseAcceleration;
        car->upgradedNitroTime = car->baseNitroTime;
        car->upgradedTierRating = car->baseTier;
        for (int kind = 0; kind < 6; ++kind)
            for (int stage = 0; stage < fitted[kind]; ++stage)
                car->InitialiseCarUpgrade(UpgradeTable(tier)->GetUpgradeListFromType(Kinds[kind]), stage);
        perfectTime = GameFlowManager::SimulateFinishTime(*car).finishTime;
    }

    // Kept from the last Refigure, so that comparing many offers needs no new simulation. Any
    // change to the car or its stages must be followed by Refigure.
    float perfectTime = 0.0f;
};

// Lists what the player may race now: open regulation difficulties, the next ladder and crew
// races, and the next race of each tournament whose upgrade requirement is met. The offers point
// into _events, which must outlive them.
std::vector<Offer> Offers(TierCareer& _events, const Career& _player)
{
    std::vector<Offer> offers;
    const SceneReference track("Scenes/Track1Day.scene.json");
    for (std::size_t i = 0; i < _events.regulation->difficulties.size(); ++i)
    {
        const RegulationDifficulties& difficulty = _events.regulation->difficulties[i];
        // A difficulty opens at exactly the required count: one that needs 3 crew wins is offered
        // at 3 and withheld at 2.
        if (difficulty.crewWinsNeededToUnlock > _events.crewWins)
            continue;
        offers.push_back(Offer{difficulty.SetUpRace(track, _events.regulation, static_cast<int>(i)),
                               _events.regulation->energyCostPerRace, difficulty.minFinishTime,
                               difficulty.maxFinishTime, nullptr, difficulty.coinRewardPerRace});
    }
    if (_events.ladderWins < static_cast<int>(_events.ladder->races.size()))
    {
        const LadderEvent& entry = _events.ladder->races[static_cast<std::size_t>(_events.ladderWins)];
        offers.push_back(Offer{entry.SetUpRace(_events.ladder, _events.ladderWins), entry.energyCost,
                               entry.minFinishTime, entry.maxFinishTime, &_events.ladderWins,
                               entry.coinReward});
    }
    // The boss pays a car, not a price: the player here buys the next car.
    if (_events.crewWins < static_cast<int>(_events.crew->crewRaces.size()) - 1)
    {
        const CrewEvent& entry = _events.crew->crewRaces[static_cast<std::size_t>(_events.crewWins)];
        offers.push_back(Offer{entry.SetUpRace(_events.crew, _events.crewWins), entry.energyCost,
                               entry.minFinishTime, entry.maxFinishTime, &_events.crewWins,
                               entry.coinReward});
    }
    for (std::size_t t = 0; t < _events.tourneys.size(); ++t)
    {
        TourneyRaceEvent* tourney = _events.tourneys[t];
        int kind = 0;
        // Translates the tournament's upgrade type into a position in Kinds. Reaching 6 means that
        // the type is not listed, and the tournament is then left out.
        while (kind < 6 && Kinds[kind] != tourney->upgradeType)
            ++kind;
        // The test for 6 must stay first, since fitted has six entries and would otherwise be read
        // past its end.
        if (kind == 6 || _player.fitted[kind] < tourney->upgradeTierRequirement ||
            _events.tourneyWins[t] >= static_cast<int>(tourney->races.size()))
            continue;
        const TourneyEvent& entry = tourney->races[static_cast<std::size_t>(_events.tourneyWins[t])];
        offers.push_back(Offer{entry.SetUpRace(tourney, _events.tourneyWins[t]), entry.energyCost,
                               entry.minFinishTime, entry.maxFinishTime, &_events.tourneyWins[t],
                               entry.coinReward});
    }
    return offers;
}

// Races the tier until the next tier is open and its cheapest car is paid for. The player fits the
// cheapest stage whenever the crew race that opens the way is out of the car's reach and the coins
// allow, and otherwise races the offer that pays best for the car's chance of beating its target.
TierResult PlayTier(Career& _player, TierCareer& _events, int _nextPrice)
{
    TierResult result;
    result.startCoins = _player.coins;
    result.startTime = _player.PerfectTime();
    const int startMinutes = _player.minutes;
    // Both goals are needed: an open tier without the money keeps the player racing, and so does
    // enough money with the crew unbeaten.
    while (result.races < RaceBound && !(_events.NextTierOpen() && _player.coins >= _nextPrice))
    {
        if (!_events.NextTierOpen())
        {
            // The index is in range because NextTierOpen is false, which leaves at least the boss
            // race after this one.
            const CrewEvent& gate = _events.crew->crewRaces[static_cast<std::size_t>(_events.crewWins)];
            if (_player.WinnableShare(gate.minFinishTime, gate.maxFinishTime) < 0.5f)
            {
                const int kind = _player.CheapestStage();
                // After a purchase the loop starts again without a race, so several stages may be
                // fitted in a row until the gate is within reach. If nothing can be bought, the
                // code goes on to race for coins. Once the next tier is open no more stages are
                // bought and the coins are saved for the car.
                if (kind >= 0 && _player.BuyStage(kind, result.stageCoins))
                {
                    ++result.stages;
                    continue;
                }
            }
        }
        // Built again for each race, because a win can unlock a difficulty, move a series to its
        // next opponent or finish it.
        std::vector<Offer> offers = Offers(_events, _player);
        const Offer* best = nullptr;
        float bestValue = 0.0f;
        for (const Offer& offer : offers)
        {
            // The expected pay: 1000 coins at a share of 0.25 count as 250 and lose to 400 coins
            // at a share of 1. Fuel cost plays no part in the choice.
            const float value =
                static_cast<float>(offer.reward) * _player.WinnableShare(offer.minTime, offer.maxTime);
            // The value must exceed zero, so a race the car cannot win is not chosen even when it
            // is the sole offer. Equal values keep the earlier one.
            if (offer.race && value > bestValue)
            {
                best = &offer;
                bestValue = value;
            }
        }
        // Nothing on offer can be won, and racing on would change neither the car nor the coins,
        // so the tier ends here.
        if (best == nullptr)
            break;
        result.wins += _player.Race(*best) ? 1 : 0;
        ++result.races;
    }
    result.minutes = _player.minutes - startMinutes;
    result.endCoins = _player.coins;
    result.endTime = _player.PerfectTime();
    return result;
}
} // namespace

// Holds the tutorial step at complete for these tests, since the simulated finish time depends on
// that global. It is set after the base fixture's setup and put back before the base teardown.
class CareerEconomyTest : public RacesFixture
{
protected:
    void SetUp() override
    {
        RacesFixture::SetUp();
        TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    }
    void TearDown() override
    {
        TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart;
        RacesFixture::TearDown();
    }
};

TEST_F(CareerEconomyTest, AWinnerOfTwoRacesInThreeAffordsTheNextTiersCheapestCarWithinTwentyToSixtyRaces)
{
    SpawnLoader({TrackType::Track1Day, TrackType::Track1Night});
    // A fixed seed makes the career repeatable. Changing the number or order of random draws
    // changes the race counts, even with the same data.
    engine::Random::InitState(20261227u);
    Career player;
    player.coins = StartingCoins + TutorialGrant;
    std::printf(
        "| tier | car | starts with | races | wins | hours of fuel | stages fitted (coins) | "
        "perfect run (s) | next car | left after buying |\n|---|---|---|---|---|---|---|---|---|---|\n");
    // Stops at the fourth tier because each pass needs the price of the following tier's car.
    for (int tier = 0; tier < 4; ++tier)
    {
        TierCareer events;
        ASSERT_TRUE(events.Load(tier)) << "tier " << tier + 1;
        const Car* next = engine::DataAssetCache::Load<Car>(cheapestCar[tier + 1]);
        ASSERT_NE(next, nullptr);
        player.TakeCar(tier);
        if (tier == 0)
        {
            // The tutorial: the first car, its first nitro stage, three races won.
            player.coins -= player.car->baseCurrencyPurchasePrice;
            int spent = 0;
            // Kind 3 is nitro. The purchase happens before PlayTier, so the amount collected in
            // spent does not appear in the printed row.
            ASSERT_TRUE(player.BuyStage(3, spent));
            // The tutorial's winnings are added directly and not raced for, so they cost no fuel
            // or minutes and do not count towards the 20 to 60 races.
            player.coins += events.regulation->difficulties.front().coinRewardPerRace +
                            events.crew->crewRaces.front().coinReward +
                            events.ladder->races.front().coinReward;
            // One win in each series makes Offers continue with the second crew and ladder races.
            events.crewWins = 1;
            events.ladderWins = 1;
        }
        const TierResult r = PlayTier(player, events, next->baseCurrencyPurchasePrice);
        std::printf("| %d | %s | %d | %d | %d | %.1f | %d (%d) | %.2f to %.2f | %d | %d |\n", tier + 1,
                    engine::EnumToString(player.car->carType).data(), r.startCoins, r.races, r.wins,
                    r.minutes / 60.0, r.stages, r.stageCoins, r.startTime, r.endTime,
                    next->baseCurrencyPurchasePrice, r.endCoins - next->baseCurrencyPurchasePrice);
        EXPECT_TRUE(events.NextTierOpen()) << "tier " << tier + 1;
        EXPECT_GE(r.races, 20) << "tier " << tier + 1;
        EXPECT_LE(r.races, 60) << "tier " << tier + 1;
        // The next pass fits the new car without charging for it, so it is paid for here and the
        // remaining coins carry over.
        player.coins -= next->baseCurrencyPurchasePrice;
    }
}

// Keeps upgrading from costing more than moving on. The tiers after the first share one upgrade
// table, so for them the cheapest of the compared cars sets the limit.
TEST_F(CareerEconomyTest, AFullSetOfStagesForATiersCheapestCarCostsLessThanTheNextTiersCar)
{
    for (int tier = 0; tier < 4; ++tier)
    {
        const Car* next = engine::DataAssetCache::Load<Car>(cheapestCar[tier + 1]);
        ASSERT_NE(next, nullptr);
        EXPECT_LT(FullSetPrice(tier), next->baseCurrencyPurchasePrice) << "tier " << tier + 1;
    }
}
