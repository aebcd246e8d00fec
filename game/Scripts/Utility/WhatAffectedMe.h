#pragma once
#include "engine/core/Behaviour.h"

// Logs when its object is enabled, disabled or destroyed, to find what switches an object.
class WhatAffectedMe : public engine::Behaviour
{
public:
    void Reflect(engine::Fields& _fields) override;

    bool dontShowEnable = false;
    bool dontShowDisable = false;
    bool dontShowDestroy = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LogEvent(const char* _event) const;
};
