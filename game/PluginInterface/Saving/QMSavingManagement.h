#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "game/PluginInterface/Saving/QMSavingInterface.h"

class IFirstSyncConflict;

// The game's door to cloud saving. The platform implementation lives on a persistent scene object
// named "QMSavingManagement", made on first use. Nothing here signs the player in: until the platform
// reports a signed-in player every operation reports NotSignedIn.
class QMSavingManagement
{
public:
    using Callback = QMSavingInterface::Callback;

    QMSavingManagement() = delete;

    static void Create();
    static bool CloudAvailable();
    // Each may be given no callback.
    static void Pull(Callback _callback = nullptr);
    static void Push(Callback _callback = nullptr);
    static void DeleteCloud(Callback _callback = nullptr);

    static QMSavingInterface& Implementation();

    static engine::Event<> onExternalChange;
    // Raised when the first sync of a record whose values predate any write time meets a different
    // cloud copy and the settings ask for a prompt; the listener answers with Resolve.
    static engine::Event<std::shared_ptr<IFirstSyncConflict>> onFirstSyncConflict;
};
