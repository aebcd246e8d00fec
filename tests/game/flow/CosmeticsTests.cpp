// The cosmetics screen in the booted game, reached from the main menu's customise button, tried as a
// player would: through its buttons and tiles, over the garage car.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/MeshRenderer.h"
#include "game/Scripts/Cars/BodyColourChanger.h"
#include "game/Scripts/Cars/CarPaints.h"
#include "game/Scripts/Cars/CarRimType.h"
#include "game/Scripts/Cars/CarWheel.h"
#include "game/Scripts/Cars/CarWheelsData.h"
#include "game/Scripts/Cars/StockWheelsData.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/NMenu/MenuComponents/PaintPurchaseOption.h"
#include "game/Scripts/NMenu/MenuComponents/PurchaseButton.h"
#include "game/Scripts/NMenu/MenuComponents/RimPurchaseOption.h"
#include "game/Scripts/NMenu/MenuComponents/StockRimsPopup.h"
#include "game/Scripts/NMenu/MenuComponents/TyrePurchaseOption.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseCosmetics.h"
#include "game/Scripts/NMenu/MenuScripts/MenuLoading.h"
#include "game/Scripts/NMenu/ReferenceScripts/CustomiseMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/StockRimsPopupRefs.h"
#include "game/Scripts/Utility/ColorX.h"
#include "tests/game/flow/FlowRun.h"

namespace
{
using Kind = MenuCarPurchaseCosmetics::CosmeticTypes;

// Each test gets its own FlowRun, so it starts from a fresh boot. The flow's state is static and
// would outlive the fixture, so TearDown resets it while the run, a member, still exists.
class CosmeticsTest : public ::testing::Test
{
protected:
    // BootToMainMenu returns once the main menu is the top menu, which doesn't promise a garage
    // car or an uncovered screen. Both are waited for here, because the tests read the spawned car
    // and tap real buttons. A loading menu whose panel is null counts as gone.
    void SetUp() override
    {
        ASSERT_TRUE(run.BootToMainMenu()) << FlowRun::Describe();
        car = CarsManager::Instance->playerCurrentCar;
        ASSERT_NE(car, nullptr);
        ASSERT_TRUE(run.RunUntil([] { return CarsManager::Instance->spawnedMenuCar.Get() != nullptr; }, 10.0))
            << "the garage car stands in the main menu";
        ASSERT_TRUE(run.RunUntil(
            []
            {
                const IMenu* loading = MenuManager::Instance->loadingMenu;
                return loading->panel == nullptr || !loading->panel->activeInHierarchy();
            },
            10.0))
            << "the loading cover gone";
    }
    void TearDown() override { GameFlowManager::Reset(); }

    static MenuCarPurchaseCosmetics* Screen() { return MenuManager::Instance->carCosmeticsMenu; }
    static CustomiseMenuRefs* Refs() { return Screen()->referenceScript; }
    // Asks for activity in the hierarchy, so a widget under an inactive parent counts as down. A
    // null widget is down too, so EXPECT_FALSE(Up(...)) also holds for one that doesn't exist.
    static bool Up(engine::Component* _widget)
    {
        return _widget != nullptr && _widget->gameObject()->activeInHierarchy();
    }
    static bool Up(engine::GameObject* _object) { return _object != nullptr && _object->activeInHierarchy(); }

    // A tap through the event system, so only what the player could reach is reached.
    void Tap(engine::Component* _widget)
    {
        ASSERT_NE(_widget, nullptr);
        std::string why;
        ASSERT_TRUE(engine::EventSystem::Tap(_widget->gameObject(), &why))
            << _widget->gameObject()->name << ": " << why;
        // The condition never holds, so this simply runs about six frames (0.1 s at 60 a second)
        // for the click's effects to settle before the test looks at them.
        run.RunUntil([] { return false; }, 0.1);
    }

    // A failed ASSERT in a helper returns from the helper alone and the test carries on, hence the
    // HasFatalFailure() checks after the calls. Use it from the main menu, since it taps that
    // menu's button.
    void OpenFromMainMenu()
    {
        Tap(MenuManager::Instance->mainMenu->referenceScript->customiseButton);
        // The reference script is tested for null before the panel is asked about. Later Refs()->
        // expressions have no such check and depend on this wait having succeeded.
        ASSERT_TRUE(run.RunUntil([] { return Refs() != nullptr && Screen()->IsPanelShowing(); }, 5.0))
            << FlowRun::Describe();
        ASSERT_EQ(MenuManager::Instance->CurrentMenu(), Screen());
    }

    // The cast is unchecked, so T must fit the kind: PaintPurchaseOption for Paint,
    // TyrePurchaseOption for Tyres, RimPurchaseOption for both Rims and StockRims. An index beyond
    // the kind's tiles throws from at().
    template <class T> T* TileOf(Kind _kind, int _index)
    {
        return static_cast<T*>(
            Screen()->cosmeticOptionsDictionary[_kind].at(static_cast<std::size_t>(_index)));
    }

    // The garage car's paint: its own paint parts, or one made here on its body while the car bodies
    // carry none.
    engine::Material* GaragePaint()
    {
        CarController* garage = CarsManager::Instance->spawnedMenuCar.Get();
        // The changer made here joins the car's own list, so a second call finds it at the front
        // and returns the same material instead of adding another component. Null comes back when
        // the body has no mesh renderer or no materials.
        if (garage->bodyColourChangers.empty())
        {
            auto* renderer = garage->gameObject()->GetComponentInChildren<engine::MeshRenderer>();
            if (renderer == nullptr || renderer->materials().empty())
                return nullptr;
            auto* changer = renderer->gameObject()->AddComponent<BodyColourChanger>();
            changer->meshRendererToChange = renderer;
            garage->bodyColourChangers.push_back(changer);
        }
        BodyColourChanger* changer = garage->bodyColourChangers.front();
        return changer->meshRendererToChange->materials().at(
            static_cast<std::size_t>(changer->bodyColourMaterialIndex));
    }

    // Refers to the car that was current in SetUp, even after a test makes another car current.
    CarData& Record() { return *car->saveData; }

    FlowRun run;
    Car* car = nullptr;
};
} // namespace

TEST_F(CosmeticsTest, CustomiseOpensTheScreenAndItsBackButtonOrTheBackKeyLeadHome)
{
    OpenFromMainMenu();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(Up(Refs()->cosmeticsNavBar));
    Tap(Refs()->mainBackButton);
    EXPECT_TRUE(FlowRun::MainMenuShowing());
    EXPECT_FALSE(Screen()->IsPanelShowing());

    // The screen is opened a second time to leave it the other way. In between, singleBackButton
    // closes just the open list, while mainBackButton, used above, leaves the whole screen.
    OpenFromMainMenu();
    if (HasFatalFailure())
        return;
    Tap(Refs()->paintButton);
    Tap(Refs()->singleBackButton);
    EXPECT_TRUE(Up(Refs()->cosmeticsNavBar)) << "a list's back button returns to the main bar";
    std::string why;
    ASSERT_TRUE(engine::TestHost::Key("Escape", &why)) << why;
    run.RunUntil([] { return false; }, 0.2);
    EXPECT_TRUE(FlowRun::MainMenuShowing());
}

TEST_F(CosmeticsTest, APaintBoughtWithCoinsIsPaidOnceUnlockedForEveryCarAndFittedOnTheGarageCar)
{
    // Fetched before the screen opens, so the garage car already has a paint changer when a tile
    // is chosen. The same material pointer is read after the preview and again after leaving.
    engine::Material* paint = GaragePaint();
    ASSERT_NE(paint, nullptr) << "the garage car has a body to paint";
    OpenFromMainMenu();
    if (HasFatalFailure())
        return;
    Tap(Refs()->paintButton);
    ASSERT_TRUE(Up(TileOf<PaintPurchaseOption>(Kind::Paint, 0)));
    // The list opens on the car's own colour, scrolled to bring its tile into view.
    const auto& paints = CarsManager::Instance->globalCarPaints->baseCarPaints;
    // Finds the tile expected to be selected. Case is ignored because the saved colour and the
    // list may spell the same hex value differently. With no match the first tile is expected, and
    // with duplicates the last match.
    int own = 0;
    for (std::size_t i = 0; i < paints.size(); ++i)
        if (engine::TextFormat::ToUpperInvariant(paints[i].hexColour) ==
            engine::TextFormat::ToUpperInvariant(Record().CurrentEquippedColour()))
            own = static_cast<int>(i);
    EXPECT_EQ(Screen()->currentSelectedPaintIndex, own);
    // The scroll position is the index divided by the tile count, not by the last index: tile 4 of
    // 10 gives 0.4, and even the last tile stays below 1.
    EXPECT_FLOAT_EQ(Refs()->purchaseScroll->normalizedPosition().x, static_cast<float>(own) / paints.size());

    // Held by reference, so IsUnlocked() after the purchase reads the live entry. The entry has to
    // start locked, or there would be no price to pay.
    const CarPaints::PaintData& entry = CarsManager::Instance->globalCarPaints->baseCarPaints.at(3);
    ASSERT_FALSE(entry.IsUnlocked());
    PaintPurchaseOption* tile = TileOf<PaintPurchaseOption>(Kind::Paint, 3);
    Tap(tile->selectButton);
    EXPECT_EQ(paint->color, ColorX::GetColourFromHexValue(entry.hexColour))
        << "the garage car previews the paint";
    ASSERT_TRUE(Up(Refs()->baseCurrencyPurchaseButton));
    EXPECT_EQ(Refs()->baseCurrencyPurchaseButton->priceText->text(),
              engine::TextFormat::Format("{0:N0}", entry.baseCurrencyPrice));

    // Leaving a remainder of 500 tells the outcomes apart: no charge would leave the price plus
    // 500, and a double charge 500 less the price. Gems are noted as well, to show the coin button
    // leaves them alone.
    SaveData::SetCoins(entry.baseCurrencyPrice + 500);
    const int gems = SaveData::Gems();
    Tap(Refs()->baseCurrencyPurchaseButton);
    EXPECT_EQ(SaveData::Coins(), 500) << "the price is taken once";
    EXPECT_EQ(SaveData::Gems(), gems);
    EXPECT_TRUE(entry.IsUnlocked());
    EXPECT_EQ(Record().CurrentEquippedColour(), entry.hexColour);
    EXPECT_FALSE(Up(Refs()->purchaseButtonsHolderGO)) << "nothing more to pay";
    EXPECT_FALSE(Up(tile->lockedIcon));

    // Leaving keeps the bought colour on the car.
    Tap(Refs()->singleBackButton);
    Tap(Refs()->mainBackButton);
    EXPECT_EQ(paint->color, ColorX::GetColourFromHexValue(entry.hexColour));

    // Another car finds the paint unlocked and fits it for nothing.
    Car* other = nullptr;
    // Takes the first car in the Tier1 Amateur list that isn't the current one. It has to be an
    // Amateur car, because a Pro car is refused the paint list.
    for (Car* candidate : CarsManager::Instance->userPlayableCars[CarTiers::Tier1][CarCategory::Amateur])
        if (candidate != car && other == nullptr)
            other = candidate;
    ASSERT_NE(other, nullptr) << "a second Amateur car in the roster";
    const std::string otherColour = other->saveData->CurrentEquippedColour();
    EXPECT_NE(otherColour, entry.hexColour) << "fitted on the current car only";
    // Set directly instead of through a menu. Record() still means the first car from here on, so
    // the checks go through other->saveData.
    CarsManager::Instance->playerCurrentCar = other;
    OpenFromMainMenu();
    Tap(Refs()->paintButton);
    // This is the tile pointer from the first opening, so the test depends on the screen keeping
    // its tiles when it is closed and reopened.
    Tap(tile->selectButton);
    EXPECT_FALSE(Up(Refs()->purchaseButtonsHolderGO));
    ASSERT_TRUE(Up(Refs()->equipButton));
    Tap(Refs()->equipButton);
    EXPECT_EQ(other->saveData->CurrentEquippedColour(), entry.hexColour);
    EXPECT_EQ(SaveData::Coins(), 500);
    CarsManager::Instance->playerCurrentCar = car;
}

TEST_F(CosmeticsTest, AnUnlockedRimIsFittedAndSizedForNothing)
{
    // Position 4 in the wheel list is also tile 4 of the Rims kind below. Just the small-size flag
    // is set, yet all three sizes are later fitted without a coin being spent.
    CarWheelsData::RimData& rim = CarsManager::Instance->globalCarWheelsData->globalWheelsList.at(4);
    rim.SetIsUnlockedSmall(true);
    OpenFromMainMenu();
    if (HasFatalFailure())
        return;
    const int coins = SaveData::Coins();
    Tap(Refs()->rimsButton);
    Tap(Refs()->amRimsButton);
    RimPurchaseOption* tile = TileOf<RimPurchaseOption>(Kind::Rims, 4);
    Tap(tile->selectButton);
    EXPECT_FALSE(Up(Refs()->purchaseButtonsHolderGO));
    ASSERT_TRUE(Up(Refs()->equipButton));
    Tap(Refs()->equipButton);
    // A rim is identified by type and material together, so both must reach the save.
    EXPECT_EQ(Record().CurrentEquippedRim(), rim.type);
    EXPECT_EQ(Record().CurrentEquippedRimMaterial(), rim.material);
    EXPECT_TRUE(Up(tile->equippedIcon));

    struct Case
    {
        engine::Button* button;
        int size;
    };
    // Sizes are saved as 0 small, 1 medium and 2 large. In the order 2, 0, 1 no two neighbours are
    // equal, so the second and third taps must really change something.
    for (const Case& c :
         {Case{Refs()->largeRimButton, 2}, Case{Refs()->smallRimButton, 0}, Case{Refs()->mediumRimButton, 1}})
    {
        Tap(c.button);
        EXPECT_EQ(Record().CurrentEquippedRimSize(), c.size);
        EXPECT_EQ(Screen()->currentSelectedRimSize, c.size);
        for (CarWheel* wheel : CarsManager::Instance->spawnedMenuCar.Get()->currentSpawnedWheels)
        {
            ASSERT_NE(wheel, nullptr);
            const CarWheel::Wheel& chosen = c.size == 0   ? wheel->sizeSmall
                                            : c.size == 1 ? wheel->sizeMedium
                                                          : wheel->sizeLarge;
            // Compares object identity: the wheel's current entry must point at the very object of
            // the chosen size. This checks the car in the garage, apart from the saved number and
            // the screen's own selection.
            EXPECT_EQ(wheel->currentWheel.mainObject, chosen.mainObject)
                << "the garage car's wheels take the size";
        }
    }
    EXPECT_EQ(SaveData::Coins(), coins) << "fitting and sizing cost nothing";
}

TEST_F(CosmeticsTest, TyresAndRimSizesNeedAnAftermarketRimAndPaintAnAmateurCar)
{
    // Puts the car on its stock rim first, the state in which tyres and rim sizes are turned down.
    car->SetRimData(car->carType);
    OpenFromMainMenu();
    if (HasFatalFailure())
        return;
    Tap(Refs()->tyresButton);
    EXPECT_TRUE(Up(Refs()->stockRimsCustomiseGO));
    EXPECT_TRUE(Up(Refs()->cosmeticsNavBar)) << "no tyre list opens";
    // The tyre tile exists although its list was never opened, so the check is that it is
    // inactive, not that it is missing.
    EXPECT_FALSE(Up(TileOf<TyrePurchaseOption>(Kind::Tyres, 0)));
    Tap(Refs()->stockRimsOKButton);
    EXPECT_FALSE(Up(Refs()->stockRimsCustomiseGO));

    Tap(Refs()->rimsButton);
    Tap(Refs()->stockRimsButton);
    ASSERT_TRUE(Up(TileOf<RimPurchaseOption>(Kind::StockRims, 0)));
    // The size buttons are shown over the stock list too. Tapping one brings up the same notice as
    // the tyres button and leaves the rim as it was.
    ASSERT_TRUE(Up(Refs()->rimSizeButtonParent));
    Tap(Refs()->largeRimButton);
    EXPECT_TRUE(Up(Refs()->stockRimsCustomiseGO)) << "a size needs an aftermarket rim";
    EXPECT_EQ(Record().CurrentEquippedRim(), CarRimType::Stock);
    Tap(Refs()->stockRimsOKButton);
    Tap(Refs()->singleBackButton);

    // A Pro car takes no paint.
    const CarCategory category = car->category;
    // The category is changed on the current car itself, which saves finding and spawning a Pro
    // one, and is put back once the checks are done.
    car->category = CarCategory::Pro;
    Tap(Refs()->paintButton);
    EXPECT_TRUE(Up(Refs()->paintCustomiseGO));
    EXPECT_FALSE(Up(TileOf<PaintPurchaseOption>(Kind::Paint, 0)));
    car->category = category;
}

TEST_F(CosmeticsTest, AStockRimOfACarNotOwnedIsSoldThroughItsCarsPopupAndFittedOnceBought)
{
    const std::vector<StockWheelsData::StockRimData>& stock =
        CarsManager::Instance->globalStockWheelsData->globalStockWheelsList;
    int index = -1;
    // Stops at the first locked entry, since the loop also ends once index is set. The index then
    // serves twice, as the position in the stock list and as the StockRims tile.
    for (std::size_t i = 0; i < stock.size() && index < 0; ++i)
        if (!stock[i].IsUnlocked())
            index = static_cast<int>(i);
    ASSERT_GE(index, 0) << "a car the player does not own";
    const CarType type = stock[static_cast<std::size_t>(index)].type;
    Car* owner = CarsManager::Instance->FindCarFromType(type, CarCategory::Amateur);
    ASSERT_NE(owner, nullptr);

    OpenFromMainMenu();
    if (HasFatalFailure())
        return;
    Tap(Refs()->rimsButton);
    Tap(Refs()->stockRimsButton);
    RimPurchaseOption* tile = TileOf<RimPurchaseOption>(Kind::StockRims, index);
    EXPECT_TRUE(Up(tile->lockedHolder));
    Tap(tile->selectButton);
    // A stock rim has no price of its own: both buttons carry a word where a paint shows its
    // amount, because what is sold is the car the rim belongs to.
    EXPECT_EQ(Refs()->baseCurrencyPurchaseButton->priceText->text(), "Purchase");
    EXPECT_EQ(Refs()->premiumCurrencyPurchaseButton->priceText->text(), "Purchase");
    EXPECT_FALSE(Up(Refs()->equipButton));

    // Enough for the car with 100 to spare. The balance must be unchanged after the price button
    // and exactly 100 after the popup's purchase.
    SaveData::SetCoins(owner->baseCurrencyPurchasePrice + 100);
    Tap(Refs()->baseCurrencyPurchaseButton);
    EXPECT_EQ(SaveData::Coins(), owner->baseCurrencyPurchasePrice + 100)
        << "the price buttons only open the offer";
    StockRimsPopup* popup = MenuManager::Instance->stockRimsPopup;
    // The popup's reference script can still be null right after the tap, so it is tested before
    // its menu object is.
    ASSERT_TRUE(run.RunUntil(
        [popup] {
            return popup->referenceScript != nullptr &&
                   popup->referenceScript->menuObject->activeInHierarchy();
        },
        3.0));
    EXPECT_NE(Record().CurrentEquippedStockRim(), type) << "nothing fitted before the car is bought";

    // This one tap buys the car and also fits its rim on the current car. No equip button is
    // pressed, and the tile behind the popup has to change from locked to equipped.
    Tap(popup->referenceScript->purchaseButton);
    EXPECT_EQ(SaveData::Coins(), 100);
    EXPECT_TRUE(owner->saveData->IsBought());
    EXPECT_EQ(Record().CurrentEquippedRim(), CarRimType::Stock);
    EXPECT_EQ(Record().CurrentEquippedStockRim(), type);
    EXPECT_TRUE(Up(tile->equippedIcon));
    EXPECT_FALSE(Up(tile->lockedHolder));
}
