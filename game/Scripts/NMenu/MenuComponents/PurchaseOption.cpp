#include "game/Scripts/NMenu/MenuComponents/PurchaseOption.h"
