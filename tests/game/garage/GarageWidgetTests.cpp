/*
 * Tests the garage's small widgets one at a time, mostly without a menu. The tests build bare
 * objects, wire the child images and texts that a prefab would supply, call one state method after
 * another and read the children back. Order matters within a test, since later checks depend on
 * what earlier calls left switched on. The last test uses a full GarageScene, because the stats
 * section loads its layout over frames.
 */
#include <string>

#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/NMenu/MenuComponents/CarStat.h"
#include "game/Scripts/NMenu/MenuComponents/CategoryButton.h"
#include "game/Scripts/NMenu/MenuComponents/PaintPurchaseOption.h"
#include "game/Scripts/NMenu/MenuComponents/RimPurchaseOption.h"
#include "game/Scripts/NMenu/ReferenceScripts/StatsSectionRefs.h"

namespace
{
// Makes a named child object and returns the new component on it, ready to be assigned to a
// widget's field.
template <class T> T* Child(engine::GameObject* _parent, const char* _name)
{
    return engine::GameObject::Create(_name, _parent->transform())->AddComponent<T>();
}
engine::GameObject* ChildObject(engine::GameObject* _parent, const char* _name)
{
    return engine::GameObject::Create(_name, _parent->transform());
}
} // namespace

TEST(GarageWidgets, MassBarIsInvertedAndItsPreviewShowsTheLighterCar)
{
    engine::TestHost host;
    engine::GameObject* root = engine::GameObject::Create("Stat");
    CarStat* stat = root->AddComponent<CarStat>();
    stat->statFillBar = Child<engine::Image>(root, "fill");
    stat->upgradeFillBar = Child<engine::Image>(root, "upgradeFill");
    stat->currentStatText = Child<engine::Text>(root, "current");
    stat->upgradeStatText = Child<engine::Text>(root, "upgrade");
    stat->increaseArrow = ChildObject(root, "arrow");
    stat->barMax = 300;

    // 150 of 300 fills half the bar whether it is inverted or not, so the preview below is what
    // proves the inversion.
    stat->SetCurrentStats(150, true);
    EXPECT_FLOAT_EQ(stat->statFillBar->fillAmount(), 0.5f);
    EXPECT_EQ(stat->currentStatText->text(), "150");
    // For an inverted bar the change is subtracted: 150 - 10 = 140, which fills 1 - 140/300, about
    // 0.53. The lighter car gets the longer bar and the text shows -10.
    stat->ShowUpgradeStats(10, true);
    EXPECT_EQ(stat->upgradeStatText->text(), "-10");
    EXPECT_FLOAT_EQ(stat->upgradeFillBar->fillAmount(), 1.0f - 140.0f / 300.0f);
    EXPECT_TRUE(stat->increaseArrow->activeSelf());

    stat->SetCurrentStats(150, false);
    // The plain bar adds instead: 150 + 30 = 180, which fills 0.6.
    stat->ShowUpgradeStats(30, false);
    EXPECT_EQ(stat->upgradeStatText->text(), "+30");
    EXPECT_FLOAT_EQ(stat->upgradeFillBar->fillAmount(), 180.0f / 300.0f);
    stat->HideUpgradeStats();
    EXPECT_FALSE(stat->increaseArrow->activeSelf());
    EXPECT_FALSE(stat->upgradeFillBar->gameObject()->activeSelf());

    // A bar left without a maximum reads empty instead of dividing by zero.
    stat->barMax = 0;
    stat->SetCurrentStats(40, false);
    EXPECT_FLOAT_EQ(stat->statFillBar->fillAmount(), 0.0f);
}

TEST(GarageWidgets, BaseValuesRoundHalvesToEvenWhileThePreviewTruncates)
{
    // 0.125 and 0.375 scale to 12.5 and 37.5, and each goes to its even neighbour, 12 and 38.
    // Rounding halves up would give 13 for the first.
    EXPECT_EQ(CarPurchaseUI::MassBarValue(0.125f), 12);
    EXPECT_EQ(CarPurchaseUI::MassBarValue(0.375f), 38);
    EXPECT_EQ(CarPurchaseUI::AccelerationBarValue(1.2345f), 1234);
    EXPECT_EQ(CarPurchaseUI::PowerBarValue(0.0025f), 2);
    // 12.5 + 1.25 = 13.75 truncates to 13; 12.5 truncates to 12.
    EXPECT_EQ(CarPurchaseUI::PreviewIncrease(0.0125f, 0.125f, 100.0f), 1);
    // 1000 + 0.9 truncates back to 1000, so a gain of less than one unit shows as 0.
    EXPECT_EQ(CarPurchaseUI::PreviewIncrease(0.0009f, 1.0f, 1000.0f), 0);
}

TEST(GarageWidgets, TileStatesByKind)
{
    engine::TestHost host;
    engine::GameObject* rimObject = engine::GameObject::Create("Rim");
    RimPurchaseOption* rim = rimObject->AddComponent<RimPurchaseOption>();
    rim->selectedImage = ChildObject(rimObject, "selected");
    rim->equippedIcon = ChildObject(rimObject, "equipped");
    rim->lockedHolder = ChildObject(rimObject, "locked");
    rim->SetAsEquipped({});
    EXPECT_TRUE(rim->equippedIcon->activeSelf());
    // Deselecting a rim also clears its equipped icon, unlike the paint tile below, so a rim tile
    // has to be marked as equipped again afterwards.
    rim->SetAsSelected(false, {});
    EXPECT_FALSE(rim->equippedIcon->activeSelf());
    EXPECT_FALSE(rim->selectedImage->activeSelf());
    rim->SetAsLocked();
    EXPECT_TRUE(rim->lockedHolder->activeSelf());

    engine::GameObject* paintObject = engine::GameObject::Create("Paint");
    PaintPurchaseOption* paint = paintObject->AddComponent<PaintPurchaseOption>();
    paint->selectedOverlay = ChildObject(paintObject, "selected");
    paint->equippedOverlay = ChildObject(paintObject, "equipped");
    paint->lockedIcon = ChildObject(paintObject, "locked");
    paint->SetAsPurchaseable();
    // A paint that can be bought still carries the lock icon.
    EXPECT_TRUE(paint->lockedIcon->activeSelf());
    paint->SetAsEquipped({});
    // Deselecting a paint leaves it for the screen to redraw.
    paint->SetAsSelected(false, {});
    EXPECT_TRUE(paint->equippedOverlay->activeSelf());
    // Selecting switches off both the equipped overlay and the lock, so a single state is visible.
    paint->SetAsSelected(true, {});
    EXPECT_TRUE(paint->selectedOverlay->activeSelf());
    EXPECT_FALSE(paint->equippedOverlay->activeSelf());
    EXPECT_FALSE(paint->lockedIcon->activeSelf());
}

TEST(GarageWidgets, CategoryIndicatorsUpToTheUpgradesDone)
{
    engine::TestHost host;
    engine::GameObject* root = engine::GameObject::Create("Category");
    CategoryButton* button = root->AddComponent<CategoryButton>();
    // Five indicators are made, more than either setup call uses, so that hiding the spare ones is
    // tested too.
    for (int i = 0; i < 5; ++i)
        button->upgradeIndicators.push_back(Child<engine::Image>(root, "pip"));
    // Three upgrades with 1 as the level done: indicators 0 and 1 are on, because the level counts
    // as an index and is included, and 2 is off.
    button->SetupCategoryButton("ENGINE", 3, 1, "on", "off");
    const char* sprites[] = {"on", "on", "off"};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(button->upgradeIndicators[i]->gameObject()->activeSelf()) << i;
        EXPECT_EQ(button->upgradeIndicators[i]->sprite, sprites[i]) << i;
    }
    EXPECT_FALSE(button->upgradeIndicators[3]->gameObject()->activeSelf());
    EXPECT_FALSE(button->upgradeIndicators[4]->gameObject()->activeSelf());
    // With no upgrades to show, every indicator is hidden even though the level passed is 4.
    button->SetupCategoryButton("ENGINE", 0, 4, "on", "off");
    for (engine::Image* pip : button->upgradeIndicators)
        EXPECT_FALSE(pip->gameObject()->activeSelf());
}

TEST(GarageWidgets, StatsSectionRunsOnlyTheFirstCallMadeBeforeItsLayoutArrives)
{
    GarageScene garage;
    CarPurchaseUI* ui = GarageScene::AddStatsSection(engine::GameObject::Create("Stats"));
    // Three calls are made before the layout exists. The first is kept and runs on load; the other
    // two are dropped, not queued, which the empty title below shows.
    ui->ToggleStatsBar(true, false);
    ui->SetStatsSectionHeader("ENGINE", "STAGE 1", "icon");
    ui->UpdateBaseCarStats(garage.roster->playerCurrentCar);
    garage.scene.Frames();
    ASSERT_TRUE(ui->IsLoaded());
    StatsSectionRefs* refs = ui->referenceScript;
    EXPECT_TRUE(refs->statsBarGO->activeSelf());
    // The false passed as the second argument leaves the background off.
    EXPECT_FALSE(refs->backgroundImage->enabled());
    EXPECT_EQ(refs->statsSectionTitle->text(), "");
    // Checked as fatal because the bars are indexed below.
    ASSERT_EQ(refs->carStats.size(), 4u);

    // Once loaded, every call works at once.
    ui->SetStatsSectionHeader("ENGINE", "STAGE 1", "icon");
    EXPECT_EQ(refs->statsSectionTitle->text(), "ENGINE");
    const Car* car = garage.roster->playerCurrentCar;
    ASSERT_NE(car, nullptr);
    ui->UpdateBaseCarStats(car);
    EXPECT_EQ(refs->carStats[CarPurchaseUI::TopSpeed]->storedStatNumber, car->upgradedMaxSpeed);
    // The mass bar stores the scaled and rounded value, while top speed is stored as the car has
    // it.
    EXPECT_EQ(refs->carStats[CarPurchaseUI::Mass]->storedStatNumber,
              CarPurchaseUI::MassBarValue(car->upgradedMass));
}
