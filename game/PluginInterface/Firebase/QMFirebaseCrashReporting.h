#pragma once
#include <string>

#include "game/PluginInterface/Firebase/QMFirebaseInterface.h"

// The crash-reporting side of the wrapper: custom keys attached to crash reports.
class QMFirebaseInterface::QMFirebaseCrashReporting
{
public:
    void Start();
    void SetCustomKey(const std::string& _key, const std::string& _value);
};
