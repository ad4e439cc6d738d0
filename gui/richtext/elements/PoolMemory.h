#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define QXV_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QXV_POOL_POISONS 1
#endif
#endif
#if defined(QXV_POOL_POISONS)
#include <sanitizer/asan_interface.h>
#endif

// What the pools of a text's small objects (character slots, token marks) share.

// A pool's lock, held for a few steps at a time, so a spin: one exchange to take, one
// store to give back. Any thread may take and give back a pool's blocks.
class CExPoolLock
{
public:
    void lock() noexcept
    {
        while (m_held.exchange(true, std::memory_order_acquire))
            std::this_thread::yield();
    }
    void unlock() noexcept { m_held.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_held{false};
};

// Under the address sanitizer, bytes a pool holds but has not handed out are poisoned, so
// that an object used after its deletion is reported as one from the heap would be.
inline void PoisonPoolBytes([[maybe_unused]] void* at, [[maybe_unused]] size_t bytes)
{
#if defined(QXV_POOL_POISONS)
    __asan_poison_memory_region(at, bytes);
#endif
}

inline void UnpoisonPoolBytes([[maybe_unused]] void* at, [[maybe_unused]] size_t bytes)
{
#if defined(QXV_POOL_POISONS)
    __asan_unpoison_memory_region(at, bytes);
#endif
}
