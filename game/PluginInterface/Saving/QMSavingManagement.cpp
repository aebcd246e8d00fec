/*
 * Forwards each cloud call to one component, found through a stored handle and built when the
 * handle yields nothing. Whichever call comes first builds it, even a plain CloudAvailable query,
 * so the forwarding needs no earlier Create. An engine reset empties the handle and drops the
 * listeners of both events, which then have to subscribe again.
 */
#include "game/PluginInterface/Saving/QMSavingManagement.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/PluginInterface/Saving/IFirstSyncConflict.h"
#include "game/PluginInterface/Saving/QMSavingAndroid.h"

namespace
{
engine::Handle<QMSavingInterface>& InstanceHandle()
{
    // Local to the function, so it is constructed on first use, whatever order static objects in
    // other files are initialised in.
    static engine::Handle<QMSavingInterface> instance;
    return instance;
}

// The comma expression exists for its side effect: initialising this constant registers the hook
// during static initialisation, and the value is simply true.
[[maybe_unused]] const bool registeredReset = (engine::Engine::AddResetHook(
                                                   []
                                                   {
                                                       InstanceHandle().Reset();
                                                       QMSavingManagement::onExternalChange.Clear();
                                                       QMSavingManagement::onFirstSyncConflict.Clear();
                                                   }),
                                               true);
} // namespace

engine::Event<> QMSavingManagement::onExternalChange;
engine::Event<std::shared_ptr<IFirstSyncConflict>> QMSavingManagement::onFirstSyncConflict;

QMSavingInterface& QMSavingManagement::Implementation()
{
    if (QMSavingInterface* existing = InstanceHandle().Get())
        return *existing;
    engine::GameObject* host = engine::GameObject::Create("QMSavingManagement");
    engine::DontDestroyOnLoad(host);
    QMSavingInterface* made = host->AddComponent<QMSavingAndroid>();
    InstanceHandle() = engine::Handle<QMSavingInterface>(made);
    return *made;
}

void QMSavingManagement::Create()
{
    engine::Debug::Log("QMSavingManagement:: Created.");
    Implementation().Create();
}

bool QMSavingManagement::CloudAvailable()
{
    return Implementation().CloudAvailable();
}
void QMSavingManagement::Pull(Callback _callback)
{
    Implementation().Pull(std::move(_callback));
}
void QMSavingManagement::Push(Callback _callback)
{
    Implementation().Push(std::move(_callback));
}
void QMSavingManagement::DeleteCloud(Callback _callback)
{
    Implementation().DeleteCloud(std::move(_callback));
}
