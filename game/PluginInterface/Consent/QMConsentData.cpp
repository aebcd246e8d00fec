/*
 * Finds the consent settings asset and lists its one field for the engine's reflection.
 */
#include "game/PluginInterface/Consent/QMConsentData.h"

#include "engine/assets/Resources.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{
const engine::DataAssetRegistration<QMConsentData> registration("QMConsentData");
}

const QMConsentData& QMConsentData::Load()
{
    // Static, because the returned reference must outlive the call when there is no asset.
    static const QMConsentData missing;
    const auto* data = engine::Resources::Load<QMConsentData>(ResourcePath);
    return data ? *data : missing;
}

void QMConsentData::Reflect(engine::Fields& _fields)
{
    _fields.Field("verboseLogging", verboseLogging);
}
