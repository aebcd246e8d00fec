#pragma once
#include <map>
#include <string>

#include "engine/core/Behaviour.h"

// The remote keys and built-in defaults a game hands to the analytics wrapper's Create.
class QMRemoteConfigDataBase : public engine::Behaviour
{
public:
    // Remote key by index.
    virtual const std::map<int, std::string>& ConfigKeys() const = 0;
    // Built-in default by remote key, as text (the integer 1 is "1").
    virtual std::map<std::string, std::string> ConfigDefaults() const = 0;
    // New remote values were activated.
    virtual void ReloadData() = 0;
};
