#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "game/PluginInterface/Saving/CloudResult.h"

// Base of the platform's cloud saving: without a platform the cloud is never available and every
// operation reports NotAvailable.
class QMSavingInterface : public engine::Behaviour
{
public:
    // May be empty.
    using Callback = std::function<void(CloudResult)>;

    virtual bool CloudAvailable() const { return false; }
    virtual void Create() {}
    virtual void Pull(Callback _callback);
    virtual void Push(Callback _callback);
    virtual void DeleteCloud(Callback _callback);

protected:
    static void Report(const Callback& _callback, CloudResult _result);
};
