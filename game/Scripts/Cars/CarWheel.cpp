/*
 * Holds one wheel design in four sizes and switches which size is visible and which materials it
 * wears. SetSize and SetMaterials are independent and can run in either order, because materials
 * go to all four sizes, hidden ones included. Each object or renderer pointer may be null, and
 * that part is then passed over.
 */
#include "game/Scripts/Cars/CarWheel.h"

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/MeshRenderer.h"

namespace
{
engine::ComponentRegistration<CarWheel> registration("CarWheel");
}

void CarWheel::Wheel::Reflect(engine::Fields& _fields)
{
    _fields.Field("mainObject", mainObject);
    _fields.Field("tyreRenderer", tyreRenderer);
    _fields.Field("rimRenderer", rimRenderer);
}

void CarWheel::Reflect(engine::Fields& _fields)
{
    _fields.Field("type", type);
    _fields.Field("matteMaterial", matteMaterial);
    _fields.Field("darkInsideMaterial", darkInsideMaterial);
    _fields.Field("metallicMaterial", metallicMaterial);
    _fields.Field("sizeSmall", sizeSmall);
    _fields.Field("sizeMedium", sizeMedium);
    _fields.Field("sizeLarge", sizeLarge);
    _fields.Field("sizeExtraLarge", sizeExtraLarge);
}

void CarWheel::Wheel::SetMaterials(engine::Material* _tyreMat, engine::Material* _rimMat)
{
    if (tyreRenderer != nullptr)
        tyreRenderer->SetMaterials({_tyreMat});
    if (rimRenderer != nullptr)
        rimRenderer->SetMaterials({_rimMat});
}

// Switches every size off before one is switched on, so at most one stays active whatever was
// shown before. A _size of 2 shows sizeLarge; 0, 7 or -1 falls through to sizeSmall.
void CarWheel::SetSize(int _size)
{
    for (Wheel* wheel : {&sizeSmall, &sizeMedium, &sizeLarge, &sizeExtraLarge})
        if (wheel->mainObject != nullptr)
            wheel->mainObject->SetActive(false);
    Wheel& shown =
        _size == 1 ? sizeMedium : (_size == 2 ? sizeLarge : (_size == 3 ? sizeExtraLarge : sizeSmall));
    if (shown.mainObject != nullptr)
        shown.mainObject->SetActive(true);
    // This copies the three pointers, so a later change to the size's own fields does not reach
    // currentWheel until SetSize runs again.
    currentWheel = shown;
}

void CarWheel::SetMaterials(engine::Material* _tyreMat, CarAlloyMaterial _rimMat)
{
    // Matte is the fallback for every finish other than DarkInside and Metallic.
    engine::Material* rim = _rimMat == CarAlloyMaterial::DarkInside
                                ? darkInsideMaterial
                                : (_rimMat == CarAlloyMaterial::Metallic ? metallicMaterial : matteMaterial);
    currentRimMaterial = rim;
    for (Wheel* wheel : {&sizeSmall, &sizeMedium, &sizeLarge, &sizeExtraLarge})
        wheel->SetMaterials(_tyreMat, rim);
}
