/*
 * Makes the wrapper's switches loadable as an asset: the registration names the type and Reflect
 * ties field names to members.
 */
#include "game/PluginInterface/Firebase/QMFirebaseData.h"

#include "engine/assets/Resources.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{
const engine::DataAssetRegistration<QMFirebaseData> registration("QMFirebaseData");
}

const QMFirebaseData& QMFirebaseData::Load()
{
    // Static because a reference to it is returned; its switches keep their false defaults.
    static const QMFirebaseData missing;
    const auto* data = engine::Resources::Load<QMFirebaseData>(ResourcePath);
    return data ? *data : missing;
}

void QMFirebaseData::Reflect(engine::Fields& _fields)
{
    _fields.Field("verboseLogging", verboseLogging);
    _fields.Field("instantFetchConfig", instantFetchConfig);
    _fields.Field("triggerHardwareEvent", triggerHardwareEvent);
}
