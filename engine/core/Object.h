#pragma once
#include <cstdint>
#include <memory>

namespace engine
{

// Base of everything that lives in a scene. Destruction is deferred to the end of the frame, so a
// pointer taken during a frame stays valid until the frame ends; a Handle tells whether it is still alive.
class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t GetInstanceID() const { return instanceId; }
    // True once Destroy was asked for (the object is then gone for the game, even before removal).
    bool IsDestroyed() const { return destroyed; }
    std::weak_ptr<const void> LifeToken() const { return life; }

protected:
    friend class ObjectLifetime;
    bool destroyed = false;

private:
    std::uint64_t instanceId;
    std::shared_ptr<const void> life;
};

// Destroys a game object (with its children) or a component at the end of the frame.
void Destroy(Object* _object);
// Tears the object down now; its memory is still freed only at the end of the frame.
void DestroyImmediate(Object* _object);

// An observing pointer that turns null when its object is destroyed.
template <class T> class Handle
{
public:
    Handle() = default;
    Handle(T* _ptr) : ptr(_ptr), token(_ptr ? _ptr->LifeToken() : std::weak_ptr<const void>{}) {}
    T* Get() const { return (ptr && !token.expired() && !ptr->IsDestroyed()) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }

private:
    T* ptr = nullptr;
    std::weak_ptr<const void> token;
};

} // namespace engine
