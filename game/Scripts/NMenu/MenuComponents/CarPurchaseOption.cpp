/*
 * Fills a tile with the logo and name of the car assigned to it, and switches its selected look.
 * AssignData uses the car's type to find the entry in the global car data that supplies both.
 */
#include "game/Scripts/NMenu/MenuComponents/CarPurchaseOption.h"

#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Cars/GlobalCarData.h"

static engine::ComponentRegistration<CarPurchaseOption> registration("CarPurchaseOption");

void CarPurchaseOption::AssignData(Car* _carData)
{
    // Stored before the lookups, so the tile stands for the new car, or for none, even when no
    // entry is found. The early returns leave the previous logo and name on display.
    carData = _carData;
    if (_carData == nullptr)
        return;
    const GlobalCarData* global =
        CarsManager::Instance != nullptr ? CarsManager::Instance->globalCarData : nullptr;
    const GlobalCarData::Data* entry = global != nullptr ? global->GetDataForId(_carData->carType) : nullptr;
    if (entry == nullptr)
        return;
    if (carImage != nullptr)
        carImage->sprite = entry->companyLogo;
    // Manufacturer Foo and model Bar give FOO BAR, shown in both name texts.
    const std::string name =
        engine::TextFormat::ToUpperInvariant(entry->carManufacturer + " " + entry->carModel);
    if (carNameOne != nullptr)
        carNameOne->SetText(name);
    if (carNameTwo != nullptr)
        carNameTwo->SetText(name);
}

// This tile has no separate look for bought or purchasable.
void CarPurchaseOption::SetAsBought(const std::string&) {}

void CarPurchaseOption::SetAsPurchaseable() {}

void CarPurchaseOption::SetAsSelected(bool _selected, const std::string&)
{
    // The two objects are switched in opposition, so one shows while the other hides.
    if (selectedImage != nullptr)
        selectedImage->SetActive(_selected);
    if (deSelectedImage != nullptr)
        deSelectedImage->SetActive(!_selected);
}

void CarPurchaseOption::Reflect(engine::Fields& _fields)
{
    _fields.Field("selectButton", selectButton);
    _fields.Field("carImage", carImage);
    _fields.Field("selectedImage", selectedImage);
    _fields.Field("deSelectedImage", deSelectedImage);
    _fields.Field("carNameOne", carNameOne);
    _fields.Field("carNameTwo", carNameTwo);
}
