#pragma once

#include "engine/reflect/DataAsset.h"

// The analytics wrapper's build settings, the resource "FirebaseSettings".
class QMFirebaseData : public engine::DataAsset
{
public:
    static constexpr const char* ResourcePath = "FirebaseSettings";

    // The settings asset; a build without one reads as every switch off.
    static const QMFirebaseData& Load();

    void Reflect(engine::Fields& _fields) override;

    // Write the wrapper's diagnostics to the debug log.
    bool verboseLogging = false;
    // Remote values may be fetched without the cache.
    bool instantFetchConfig = false;
    // Log the device-information event (at most once in 30 days).
    bool triggerHardwareEvent = false;
};
