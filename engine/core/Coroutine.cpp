/*
 * Schedules coroutines through a shared list of records, one per started routine. Launch adds a
 * record and runs the routine at once to its first wait; the awaiting code stores that wait in the
 * record through SetWait and its variants. Tick resumes routines whose wait is over,
 * TickEndOfFrame those waiting for the frame's end, and a finished child resumes its parent
 * directly. Stopping marks a record and frees its frame, and the ticks drop dead records once
 * their loops are done.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine
{
namespace detail
{
// Held by the list, and by the parent's child pointer during a child wait. The parent pointer is
// raw so that the two don't keep each other alive.
struct Routine
{
    Coroutine::Handle handle;
    const Behaviour* owner = nullptr;
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    // The frame in which the wait began; Ready refuses to end a wait in that same frame.
    int yieldFrame = 0;
    long long endOfFramePass = 0;
    std::function<bool()> predicate;
    CustomYieldInstruction* custom = nullptr;
    std::shared_ptr<Routine> child;
    Routine* parent = nullptr;
    bool running = false;
    bool evaluating = false;
    bool finished = false;
    bool stopped = false;
};
} // namespace detail

using detail::Routine;
using detail::WaitKind;

namespace
{
struct SchedulerState
{
    std::vector<std::shared_ptr<Routine>> routines;
    long long endOfFramePass = 0;
};
SchedulerState& State()
{
    static SchedulerState s;
    return s;
}

Routine* RoutineOf(Coroutine::Handle _h)
{
    return _h.promise().routine;
}

void DestroyFrame(Routine* _r)
{
    if (_r->handle)
    {
        _r->handle.destroy();
        _r->handle = {};
    }
    // Let go of what the wait holds at once (a condition may own shared state), unless that
    // condition is the one running now.
    if (!_r->evaluating)
        _r->predicate = nullptr;
    _r->custom = nullptr;
    _r->child.reset();
}

void StopRoutine(Routine* _r)
{
    if (_r->finished || _r->stopped)
        return;
    // Marked before going down to the child, so a repeated stop returns early.
    _r->stopped = true;
    if (_r->child)
        StopRoutine(_r->child.get());
    // A coroutine's frame can't be destroyed while it is executing. A routine that stops itself is
    // only marked here, and Resume destroys the frame once control comes back.
    if (!_r->running)
        DestroyFrame(_r);
}

void Resume(Routine* _r)
{
    if (_r->finished || _r->stopped || !_r->handle)
        return;
    // The old wait is cleared before resuming, because the routine stores its next one while it
    // runs.
    _r->kind = WaitKind::None;
    _r->predicate = nullptr;
    _r->custom = nullptr;
    _r->child.reset();
    _r->running = true;
    _r->handle.resume();
    _r->running = false;
    if (_r->stopped)
    {
        DestroyFrame(_r);
        return;
    }
    if (_r->handle.done())
    {
        _r->finished = true;
        DestroyFrame(_r);
        Routine* parent = _r->parent;
        // The parent goes on in the same pass, without waiting a frame. A child that finishes
        // inside Launch doesn't get past this test, as the parent's wait isn't set yet.
        if (parent && parent->kind == WaitKind::Child && parent->child.get() == _r)
            Resume(parent);
    }
}

std::shared_ptr<Routine> Launch(const Behaviour* _owner, Coroutine::Handle _h, Routine* _parent)
{
    auto r = std::make_shared<Routine>();
    r->handle = _h;
    r->owner = _owner;
    r->parent = _parent;
    // Must come before Resume: without the record, SetWait returns and the first wait would be
    // lost.
    _h.promise().routine = r.get();
    State().routines.push_back(r);
    Resume(r.get());
    return r;
}

bool Ready(Routine& _r)
{
    // Even a wait of 0 seconds begun in frame 10 ends in frame 11 at the earliest.
    if (Time::frameCount() <= _r.yieldFrame)
        return false;
    switch (_r.kind)
    {
    case WaitKind::None:
    case WaitKind::NextFrame:
        return true;
    case WaitKind::ScaledSeconds:
        return Time::timeAsDouble() >= _r.until;
    case WaitKind::RealSeconds:
        return Time::realtimeAsDouble() >= _r.until;
    case WaitKind::Until:
    case WaitKind::While:
    {
        if (!_r.predicate)
            return true;
        // The condition may stop its own routine; the flag keeps DestroyFrame from destroying the
        // function while it is being called.
        _r.evaluating = true;
        bool value = _r.predicate();
        _r.evaluating = false;
        return _r.kind == WaitKind::Until ? value : !value;
    }
    case WaitKind::Custom:
        return !_r.custom || !_r.custom->keepWaiting();
    case WaitKind::EndOfFrame:
    case WaitKind::Child:
        // These are woken elsewhere, by TickEndOfFrame and by the child's finish in Resume.
        return false;
    }
    return false;
}

void Compact()
{
    auto& v = State().routines;
    std::erase_if(v, [](const std::shared_ptr<Routine>& r) { return r->finished || r->stopped; });
}
} // namespace

namespace detail
{
void SetWait(Coroutine::Handle _h, WaitKind _kind, double _seconds)
{
    Routine* r = RoutineOf(_h);
    if (!r)
        return;
    r->kind = _kind;
    r->yieldFrame = Time::frameCount();
    r->endOfFramePass = State().endOfFramePass;
    if (_kind == WaitKind::ScaledSeconds)
        r->until = Time::timeAsDouble() + _seconds;
    else if (_kind == WaitKind::RealSeconds)
        r->until = Time::realtimeAsDouble() + _seconds;
}

void SetWaitPredicate(Coroutine::Handle _h, WaitKind _kind, std::function<bool()> _predicate)
{
    SetWait(_h, _kind);
    if (Routine* r = RoutineOf(_h))
        r->predicate = std::move(_predicate);
}

void SetWaitCustom(Coroutine::Handle _h, CustomYieldInstruction* _custom)
{
    SetWait(_h, WaitKind::Custom);
    // The instruction isn't owned, so it must outlive the wait.
    if (Routine* r = RoutineOf(_h))
        r->custom = _custom;
}
} // namespace detail

// The exception goes no further: the routine counts as finished, and a parent waiting for it
// carries on.
void Coroutine::promise_type::unhandled_exception()
{
    try
    {
        std::rethrow_exception(std::current_exception());
    }
    catch (const std::exception& e)
    {
        Debug::LogException(std::string("Coroutine ended by an exception: ") + e.what());
    }
    catch (...)
    {
        Debug::LogException("Coroutine ended by an exception");
    }
}

Coroutine& Coroutine::operator=(Coroutine&& _other) noexcept
{
    if (this != &_other)
    {
        if (handle)
            handle.destroy();
        handle = _other.handle;
        _other.handle = {};
    }
    return *this;
}

Coroutine::~Coroutine()
{
    // Frees a frame still held here, such as that of a coroutine that was never started.
    if (handle)
        handle.destroy();
}

bool Coroutine::ChildAwaiter::await_suspend(Handle _parent)
{
    Routine* parent = RoutineOf(_parent);
    if (!parent)
    {
        child.destroy();
        return false;
    }
    // The child takes the parent's owner, so StopAll reaches it too.
    std::shared_ptr<Routine> r = Launch(parent->owner, child, parent);
    child = {};
    // The child may have stopped its parent while running inside Launch, before the parent's child
    // pointer was set, so StopRoutine couldn't reach it from there.
    if (parent->stopped)
        StopRoutine(r.get());
    // A child that finished at once leaves nothing to wait for; false lets the parent continue
    // without suspending.
    if (r->finished || r->stopped)
        return false;
    parent->kind = WaitKind::Child;
    parent->child = r;
    parent->yieldFrame = Time::frameCount();
    return true;
}

bool CoroutineHandle::IsRunning() const
{
    // A record already dropped from the list and freed counts as not running.
    auto r = routine.lock();
    return r && !r->finished && !r->stopped;
}

CoroutineHandle CoroutineScheduler::Start(Behaviour* _owner, Coroutine _routine)
{
    Coroutine::Handle h = _routine.Release();
    if (!h)
        return {};
    if (_owner && (_owner->IsDestroyed() || !_owner->gameObject()->activeInHierarchy()))
    {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        (_owner->gameObject() ? _owner->gameObject()->name : std::string()) +
                        "' is inactive!");
        // Release gave up the frame, so it has to be destroyed by hand on this path.
        h.destroy();
        return {};
    }
    return CoroutineHandle(Launch(_owner, h, nullptr));
}

void CoroutineScheduler::Stop(const CoroutineHandle& _handle)
{
    if (auto r = _handle.routine.lock())
        StopRoutine(r.get());
}

void CoroutineScheduler::StopAll(const Behaviour* _owner)
{
    auto& v = State().routines;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i]->owner == _owner)
            StopRoutine(v[i].get());
}

void CoroutineScheduler::Tick()
{
    auto& v = State().routines;
    // Routines started during this pass have already run to their first wait, so they are left for
    // the next tick.
    std::size_t count = v.size();
    for (std::size_t i = 0; i < count && i < v.size(); ++i)
    {
        // Hold the record: a resumed routine may start others and grow the list.
        std::shared_ptr<Routine> r = v[i];
        if (r->finished || r->stopped || r->running)
            continue;
        if (Ready(*r))
            Resume(r.get());
    }
    Compact();
}

void CoroutineScheduler::TickEndOfFrame()
{
    // Raised before the loop: a wait stored during pass 5 records 5 and isn't below it, so it ends
    // in pass 6 and a routine can't loop within one pass.
    long long pass = ++State().endOfFramePass;
    auto& v = State().routines;
    std::size_t count = v.size();
    for (std::size_t i = 0; i < count && i < v.size(); ++i)
    {
        std::shared_ptr<Routine> r = v[i];
        if (r->finished || r->stopped || r->running || r->kind != WaitKind::EndOfFrame)
            continue;
        if (r->endOfFramePass < pass)
            Resume(r.get());
    }
    Compact();
}

// Waiting routines count as running, so a parent waiting for its child makes two.
int CoroutineScheduler::RunningCount()
{
    int n = 0;
    for (auto& r : State().routines)
        if (!r->finished && !r->stopped)
            ++n;
    return n;
}

int CoroutineScheduler::RunningCount(const Behaviour* _owner)
{
    int n = 0;
    for (auto& r : State().routines)
        if (r->owner == _owner && !r->finished && !r->stopped)
            ++n;
    return n;
}

void CoroutineScheduler::Reset()
{
    auto& v = State().routines;
    // With the flag cleared, StopRoutine destroys each frame at once instead of leaving it to a
    // Resume. Call this from outside the routines, since a frame in execution can't be destroyed.
    for (auto& r : v)
        r->running = false;
    for (auto& r : v)
        StopRoutine(r.get());
    v.clear();
    State().endOfFramePass = 0;
}

} // namespace engine
