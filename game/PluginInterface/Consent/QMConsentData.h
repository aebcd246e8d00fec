#pragma once

#include "engine/reflect/DataAsset.h"

// The consent wrapper's build settings, the resource "ConsentManagementSettings".
class QMConsentData : public engine::DataAsset
{
public:
    static constexpr const char* ResourcePath = "ConsentManagementSettings";

    // The settings asset; a build without one reads as every switch off.
    static const QMConsentData& Load();

    void Reflect(engine::Fields& _fields) override;

    // Write the wrapper's diagnostics to the debug log.
    bool verboseLogging = false;
};
