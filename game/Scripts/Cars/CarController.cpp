#include "game/Scripts/Cars/CarController.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{
engine::ComponentRegistration<CarController> registration("CarController");
}

void CarController::Reflect(engine::Fields& _fields)
{
    _fields.Field("rotationPart", rotationPart);
    _fields.Field("rightSideWheels", rightSideWheels);
    _fields.Field("leftSideWheels", leftSideWheels);
    _fields.Field("rotationOffset", rotationOffset);
    _fields.Field("customWheelsOffset", customWheelsOffset);
    _fields.Field("customWheelsScale", customWheelsScale);
    _fields.Field("stockFL", stockFL);
    _fields.Field("stockFR", stockFR);
    _fields.Field("stockRL", stockRL);
    _fields.Field("stockRR", stockRR);
}
