#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine
{

class Behaviour;
namespace detail
{
struct Routine;
}

// The return type of a timed routine:
//   Coroutine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.5f); } }
// Started with Behaviour::StartCoroutine, which runs it at once up to its first wait. Awaiting another
// Coroutine runs that one as a child and resumes when it ends.
class Coroutine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type
    {
        detail::Routine* routine = nullptr;
        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Coroutine(Coroutine&& _other) noexcept : handle(_other.handle) { _other.handle = {}; }
    Coroutine& operator=(Coroutine&& _other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    // Hands the frame over to the scheduler.
    Handle Release()
    {
        Handle h = handle;
        handle = {};
        return h;
    }

    struct ChildAwaiter
    {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle _parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    explicit Coroutine(Handle _h) : handle(_h) {}
    Handle handle;
};

// A started routine, for StopCoroutine. Empty when the start failed.
class CoroutineHandle
{
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::weak_ptr<detail::Routine> _r) : routine(std::move(_r)) {}
    bool IsRunning() const;
    explicit operator bool() const { return !routine.expired(); }
    std::weak_ptr<detail::Routine> routine;
};

// A wait the routine polls once a frame (from the frame after the yield), at any time scale.
class CustomYieldInstruction
{
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
};

namespace detail
{
enum class WaitKind
{
    None,
    NextFrame,
    EndOfFrame,
    ScaledSeconds,
    RealSeconds,
    Until,
    While,
    Custom,
    Child
};

void SetWait(Coroutine::Handle _h, WaitKind _kind, double _seconds = 0.0);
void SetWaitPredicate(Coroutine::Handle _h, WaitKind _kind, std::function<bool()> _predicate);
void SetWaitCustom(Coroutine::Handle _h, CustomYieldInstruction* _custom);

template <WaitKind K> struct SimpleWait
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle _h) const { SetWait(_h, K); }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resumes at the next frame.
struct NextFrame : detail::SimpleWait<detail::WaitKind::NextFrame>
{
};
// Resumes after this frame has been drawn.
struct WaitForEndOfFrame : detail::SimpleWait<detail::WaitKind::EndOfFrame>
{
};

// Scaled seconds: frozen while the time scale is 0. A kept instance may be awaited again; each await
// counts from its own start.
struct WaitForSeconds
{
    float seconds;
    explicit WaitForSeconds(float _seconds) : seconds(_seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle _h) const
    {
        detail::SetWait(_h, detail::WaitKind::ScaledSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Real seconds: run at any time scale.
struct WaitForSecondsRealtime
{
    float seconds;
    explicit WaitForSecondsRealtime(float _seconds) : seconds(_seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle _h) const
    {
        detail::SetWait(_h, detail::WaitKind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// GCC 12 destroys a closure that is created inside a co_await expression twice, so a lambda whose
// captures own something (a shared_ptr, a string) must be named before it is awaited:
//   auto ready = [_flag] { return *_flag; };  co_await WaitUntil(ready);
// Lambdas capturing only references or `this` may be written in place.
template <class F>
concept SafeAwaitPredicate =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

struct WaitUntil
{
    std::function<bool()> predicate;
    template <class F> explicit WaitUntil(F&& _p) : predicate(std::forward<F>(_p))
    {
        static_assert(SafeAwaitPredicate<F>,
                      "name a lambda that owns its captures before awaiting it (GCC 12)");
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle _h) const
    {
        detail::SetWaitPredicate(_h, detail::WaitKind::Until, predicate);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile
{
    std::function<bool()> predicate;
    template <class F> explicit WaitWhile(F&& _p) : predicate(std::forward<F>(_p))
    {
        static_assert(SafeAwaitPredicate<F>,
                      "name a lambda that owns its captures before awaiting it (GCC 12)");
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle _h) const
    {
        detail::SetWaitPredicate(_h, detail::WaitKind::While, predicate);
    }
    void await_resume() const noexcept {}
};

// co_await on a custom wait object polls its keepWaiting().
struct AwaitCustom
{
    CustomYieldInstruction* instruction;
    bool await_ready() const noexcept { return instruction == nullptr; }
    void await_suspend(Coroutine::Handle _h) const { detail::SetWaitCustom(_h, instruction); }
    void await_resume() const noexcept {}
};
inline AwaitCustom operator co_await(CustomYieldInstruction& _instruction)
{
    return AwaitCustom{&_instruction};
}

// The scheduler behind StartCoroutine. Routines resume in the order they were started.
class CoroutineScheduler
{
public:
    static CoroutineHandle Start(Behaviour* _owner, Coroutine _routine);
    static void Stop(const CoroutineHandle& _handle);
    static void StopAll(const Behaviour* _owner);
    // Resumes every routine whose wait is over (the frame's coroutine step).
    static void Tick();
    // Resumes routines waiting for the end of the frame.
    static void TickEndOfFrame();
    static int RunningCount();
    static int RunningCount(const Behaviour* _owner);
    static void Reset();
};

} // namespace engine
