/*
 * Registers EndOfRaceRefs with the engine and describes the end-of-race widgets by name. After the
 * base class, Reflect passes the stars and ribbons, the texts, the car tiers and images, the
 * buttons, the transparency handlers and finally the reward list. The entries are single pointers
 * except the last, which is a vector of animations. Reflect itself sets no text and shows no star;
 * it only describes the members.
 */
#include "game/Scripts/NMenu/ReferenceScripts/EndOfRaceRefs.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Scripts/NMenu/MenuComponents/CarTierMenuItem.h"
#include "game/Scripts/Utility/TransparencyHandler.h"

static engine::ComponentRegistration<EndOfRaceRefs> registration("EndOfRaceRefs");

void EndOfRaceRefs::Reflect(engine::Fields& _fields)
{
    // The qualified name runs the base version. A plain Reflect(_fields) would call this override
    // again and recurse without end.
    ReferenceScript::Reflect(_fields);
    // Six stars: finish, 60 and 100 for the player, then the same three for the opponent.
    _fields.Field("playerFinishStar", playerFinishStar);
    _fields.Field("player60Star", player60Star);
    _fields.Field("player100Star", player100Star);
    _fields.Field("opponentFinishStar", opponentFinishStar);
    _fields.Field("opponent60Star", opponent60Star);
    _fields.Field("opponent100Star", opponent100Star);
    _fields.Field("playerWinRibbon", playerWinRibbon);
    _fields.Field("opponentWinRibbon", opponentWinRibbon);
    _fields.Field("headerText", headerText);
    _fields.Field("playerTopSpeedText", playerTopSpeedText);
    _fields.Field("playerFinishTimeText", playerFinishTimeText);
    _fields.Field("playerZeroToSixtyText", playerZeroToSixtyText);
    _fields.Field("playerZeroToHundredText", playerZeroToHundredText);
    _fields.Field("opponentTopSpeedText", opponentTopSpeedText);
    _fields.Field("opponentFinishTimeText", opponentFinishTimeText);
    _fields.Field("opponentZeroToSixtyText", opponentZeroToSixtyText);
    _fields.Field("opponentZeroToHundredText", opponentZeroToHundredText);
    _fields.Field("perfectShiftsMoneyText", perfectShiftsMoneyText);
    _fields.Field("goodShiftsMoneyText", goodShiftsMoneyText);
    _fields.Field("winMoneyText", winMoneyText);
    _fields.Field("totalMoneyText", totalMoneyText);
    _fields.Field("totalRepText", totalRepText);
    _fields.Field("raceButtonText", raceButtonText);
    _fields.Field("playerCarTier", playerCarTier);
    _fields.Field("opponentCarTier", opponentCarTier);
    _fields.Field("playerCarImage", playerCarImage);
    // The lower-case i in image appears in both the key and the member. The compiler checks the
    // member but not the string, so a change to the string alone goes unnoticed at build time.
    _fields.Field("opponentCarimage", opponentCarimage);
    _fields.Field("doubleCoinsButton", doubleCoinsButton);
    _fields.Field("doubleRepButton", doubleRepButton);
    _fields.Field("homeButton", homeButton);
    _fields.Field("mapButton", mapButton);
    _fields.Field("nextRaceButton", nextRaceButton);
    _fields.Field("mapButtonTransparencyHandler", mapButtonTransparencyHandler);
    _fields.Field("homeButtonTransparencyHandler", homeButtonTransparencyHandler);
    _fields.Field("nextButtonTransparencyHandler", nextButtonTransparencyHandler);
    _fields.Field("doubleRewardsTransparencyHandler", doubleRewardsTransparencyHandler);
    _fields.Field("rewardsScroll", rewardsScroll);
    // Passed as a whole vector, so neither the number of rows nor their order is set here.
    _fields.Field("slideInAnims", slideInAnims);
}
