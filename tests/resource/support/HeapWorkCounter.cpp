/*
 * Keeps running totals of the heap's blocks, bytes and frees, fed either by the address
 * sanitizer's allocator hooks or by replaced operator new and delete. A counter first starts the
 * counting, then notes the totals, and later answers the difference from them. The totals are
 * never reset, so counters may overlap, each with its own start.
 */
#include "resource/support/HeapWorkCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// See note [counted work].

#if defined(__SANITIZE_ADDRESS__)
#define QXV_HEAP_WORK_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QXV_HEAP_WORK_HOOK 1
#endif
#endif

namespace {

std::atomic<uint64_t> g_blocks{0};
std::atomic<uint64_t> g_bytes{0};
std::atomic<uint64_t> g_freed{0};

void CountBlock(size_t size)
{
    // Relaxed order is enough: each total needs only atomic addition, and nothing else is
    // published through it.
    g_blocks.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(size, std::memory_order_relaxed);
}

void CountFree(const volatile void* block)
{
    if (block != nullptr)
        g_freed.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

#ifdef QXV_HEAP_WORK_HOOK

// The sanitizer's allocator calls the hooks for every block, whatever allocated it; replacing
// operator new instead would hide its new/delete mismatch reports from the whole program.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));

namespace {

void OnMalloc(const volatile void*, size_t size)
{
    CountBlock(size);
}

void OnFree(const volatile void* block)
{
    CountFree(block);
}

void StartCounting()
{
    // A local static is initialised once, even with several threads, so later counters do not
    // install the hooks again.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    (void)installed;
}

} // namespace

#else

namespace {

void StartCounting() {}

} // namespace

// The standard library's other forms (arrays, nothrow) forward to these.
void* operator new(std::size_t size)
{
    CountBlock(size);
    for (;;) {
        // malloc(0) may answer null, which would look like exhausted memory.
        if (void* block = std::malloc(size != 0 ? size : 1))
            return block;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        // A handler that returns leads to another try, so it must free memory, replace itself or
        // not return.
        handler();
    }
}

void operator delete(void* block) noexcept
{
    CountFree(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    CountFree(block);
    std::free(block);
}

#endif

HeapWorkCounter::HeapWorkCounter()
{
    StartCounting();
    m_start = {g_blocks.load(std::memory_order_relaxed), g_bytes.load(std::memory_order_relaxed),
               g_freed.load(std::memory_order_relaxed)};
}

HeapWork HeapWorkCounter::Get() const
{
    return {g_blocks.load(std::memory_order_relaxed) - m_start.m_blocks,
            g_bytes.load(std::memory_order_relaxed) - m_start.m_bytes,
            g_freed.load(std::memory_order_relaxed) - m_start.m_freed};
}
