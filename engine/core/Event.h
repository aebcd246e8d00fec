#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine
{

// A multicast event. Handlers may add or remove handlers (themselves included) while it is being
// invoked: a removed handler is not called again, an added one is called from the next invoke on.
template <class... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;

    // Returns an id for Remove. An owner lets every handler of one object be removed at once.
    int Add(Handler _handler, const void* _owner = nullptr)
    {
        int id = nextId++;
        slots->push_back(Slot{id, _owner, std::make_shared<Handler>(std::move(_handler))});
        return id;
    }

    void Remove(int _id)
    {
        for (auto it = slots->begin(); it != slots->end(); ++it)
            if (it->id == _id)
            {
                slots->erase(it);
                return;
            }
    }

    void RemoveAll(const void* _owner)
    {
        std::erase_if(*slots, [&](const Slot& s) { return s.owner == _owner; });
    }

    void Clear() { slots->clear(); }
    std::size_t Count() const { return slots->size(); }
    bool Empty() const { return slots->empty(); }

    void Invoke(Args... _args) const
    {
        // Snapshot the ids so removal during the call is honoured and additions wait for the next call.
        std::vector<std::pair<int, std::weak_ptr<Handler>>> snapshot;
        snapshot.reserve(slots->size());
        for (const Slot& s : *slots)
            snapshot.emplace_back(s.id, s.handler);
        auto keep = slots;
        for (auto& [id, weak] : snapshot)
        {
            if (!Contains(*keep, id))
                continue;
            if (auto h = weak.lock())
                (*h)(_args...);
        }
    }

    void operator()(Args... _args) const { Invoke(_args...); }

private:
    struct Slot
    {
        int id;
        const void* owner;
        std::shared_ptr<Handler> handler;
    };

    static bool Contains(const std::vector<Slot>& _slots, int _id)
    {
        for (const Slot& s : _slots)
            if (s.id == _id)
                return true;
        return false;
    }

    int nextId = 1;
    std::shared_ptr<std::vector<Slot>> slots = std::make_shared<std::vector<Slot>>();
};

using Action = std::function<void()>;

} // namespace engine
