#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine
{

// A component with a lifecycle. The engine calls, for each behaviour:
//   Awake once, when its object is first active in the hierarchy;
//   OnEnable / OnDisable whenever it becomes live or stops being live (live = enabled and active in the
//   hierarchy); Start once, before its first Update; Update and LateUpdate every frame while live;
//   OnDestroy once when destroyed, if it was awake.
// Deactivating the object (not disabling the behaviour) stops its coroutines, as does destroying it.
class Behaviour : public Component
{
public:
    ~Behaviour() override;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool _value);
    bool isActiveAndEnabled() const { return isLive; }

    // Lower numbers run first in Update, LateUpdate, Start, focus and pause; ties by creation order.
    int executionOrder() const { return order; }

    // Runs the routine at once up to its first wait. Fails with a logged error on an inactive object.
    CoroutineHandle StartCoroutine(Coroutine _routine);
    void StopCoroutine(const CoroutineHandle& _handle);
    void StopAllCoroutines();

protected:
    explicit Behaviour(int _executionOrder = 0) : order(_executionOrder) {}
    void SetExecutionOrder(int _order);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults mark the behaviour as having none, so later frames skip the call; an override
    // must not call them.
    virtual void Update() { hasUpdate = false; }
    virtual void LateUpdate() { hasLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}

private:
    friend class ObjectLifetime;
    bool isEnabled = true;
    bool isAwake = false;
    bool isLive = false;
    bool isStarted = false;
    bool tornDown = false;
    bool hasUpdate = true;
    bool hasLateUpdate = true;
    int order = 0;
    std::uint64_t sequence = 0;
};

// A behaviour with no script of its own, for tests and engine-made objects that host routines.
class MonoHost : public Behaviour
{
};

} // namespace engine
