#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{

class Behaviour;
class Component;
class GameObject;

// The engine's side of every object's life: ownership, the live behaviour list in update order,
// activation batches and deferred destruction. Engine-internal; the game uses GameObject and Destroy.
class ObjectLifetime
{
public:
    static void Register(std::unique_ptr<GameObject> _object);
    static std::uint64_t NextSequence();

    // Brings every behaviour under the object in line with its active state (Awake, OnEnable, OnDisable).
    static void Refresh(GameObject* _root);
    static void RefreshComponent(Component* _component);
    static void BeginBatch();
    static void EndBatch();

    static void RequestDestroy(GameObject* _object);
    static void RequestDestroy(Component* _component);
    static void DestroyNow(GameObject* _object);
    static void DestroyNow(Component* _component);
    // Removes what was destroyed during the frame and frees its memory.
    static void Collect();

    // Live behaviours in execution order, as a copy.
    static std::vector<Behaviour*> LiveSnapshot();
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void SendFocus(bool _focus);
    static void SendPause(bool _paused);

    static const std::vector<std::unique_ptr<GameObject>>& Objects();
    static std::vector<GameObject*> Roots();
    static void DestroyEverything();

private:
    static void SetLive(Behaviour* _b, bool _live);
    static void TearDown(GameObject* _object);
    static void TearDownComponent(Component* _component);
};

} // namespace engine
