#include "gui/graph/editor/GraphObjectId.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>

#include "CO/ICOPlatform.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/text/LQByteEncoding.h"

namespace {

// note [identifiers without a platform]: sixteen bytes, eight of them a per-process value
// drawn once from the system's entropy and the clock, eight a counter, give identifiers
// that never repeat within a process and are unlikely to meet another process's.
uint64_t ProcessIdSeed()
{
    static const uint64_t seed = [] {
        std::random_device device;
        const uint64_t drawn = (static_cast<uint64_t>(device()) << 32) ^ device();
        return drawn ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    return seed;
}

void MakeProcessGraphObjectId(char* id)
{
    static std::atomic<uint64_t> counter{0};
    const uint64_t serial = counter.fetch_add(1, std::memory_order_relaxed);
    const uint64_t seed = ProcessIdSeed();
    uint8_t bytes[16];
    std::memcpy(bytes, &seed, sizeof seed);
    std::memcpy(bytes + 8, &serial, sizeof serial);
    char text[32] = {};
    Base64Encode(bytes, sizeof bytes, text, sizeof text, '-', Base64Padding::Omit, 0);
    std::memcpy(id, text, kGraphObjectIdLength);
    id[kGraphObjectIdLength] = '\0';
}

} // namespace

void MakeGraphObjectId(char* id)
{
    std::memset(id, 0, kGraphObjectIdLength + 1);
    if (ICOPlatform* platform = GetPlatform()) {
        // A platform that cannot make one (or makes one of another length) leaves it to us.
        const char* made = platform->MakeUniqueIdBase64(id, kGraphObjectIdLength + 1);
        if (made != nullptr && std::strlen(id) == kGraphObjectIdLength)
            return;
    }
    MakeProcessGraphObjectId(id);
}
