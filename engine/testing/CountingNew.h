#pragma once
// Counts the program's heap allocations while `counting` is up. It replaces the global operator new,
// which may be defined once per program: include this from exactly one source file of it.
#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

// The replaced operators pair malloc with free; the compiler's pairing check only sees new and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t _size)
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(_size == 0 ? 1 : _size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* _p) noexcept
{
    std::free(_p);
}
void operator delete(void* _p, std::size_t) noexcept
{
    std::free(_p);
}
#pragma GCC diagnostic pop
