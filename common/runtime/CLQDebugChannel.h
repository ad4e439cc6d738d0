#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

enum class LQDebugLevel : uint8_t
{
    Trace, // the entry of interface methods, with their arguments
    Warn,  // input that is tolerated but not supported
    Fixme, // behaviour known to be partial
};

// The debug messages of one module, written through DebugPrint as
// "<level>:<module>:<function> <message>" lines. Silent unless the QXV_DEBUG environment
// variable names the module in its comma-separated list ("QXV_DEBUG=common,platform"),
// which is read on first use and again after SetDebugHost. Any thread may print.
class CLQDebugChannel
{
public:
    // module: a constant text, kept.
    explicit constexpr CLQDebugChannel(const char* module) : m_module(module) {}
    CLQDebugChannel(const CLQDebugChannel&) = delete;
    CLQDebugChannel& operator=(const CLQDebugChannel&) = delete;

    [[nodiscard]] bool IsOn();
    // function: the caller's name. A message longer than 1024 bytes is cut.
    void Print(LQDebugLevel level, const char* function, const char* format, ...)
        __attribute__((format(printf, 4, 5)));

    const char* GetModule() const { return m_module; }

private:
    const char* m_module;
    // The host generation the switch was read under, shifted left by one, with the switch
    // in bit 0; 0 until it is read.
    std::atomic<uint32_t> m_state{0};
};

// Whether the comma-separated list names the module, without regard to ASCII case; spaces
// around the names are ignored. A null list names nothing.
[[nodiscard]] bool DebugListNamesModule(const char* list, const char* module);

// A module's name as a template argument, so that a module has one channel per library.
template <size_t N> struct LQDebugModuleName
{
    constexpr LQDebugModuleName(const char (&text)[N])
    {
        for (size_t i = 0; i < N; ++i)
            m_text[i] = text[i];
    }
    char m_text[N];
};

// The channel that every file of the module shares.
template <LQDebugModuleName kModule> struct LQDebugModuleChannel
{
    static inline CLQDebugChannel s_channel{kModule.m_text};
};

// Declares the channel of a .cpp file's module, e.g. QXV_DEBUG_CHANNEL("platform"), after its
// includes; QXV_TRACE, QXV_WARN and QXV_FIXME print to it, evaluating their arguments only
// when the channel is on. The declaration is an alias, so files compiled together in one
// unity batch may each make it.
#define QXV_DEBUG_CHANNEL(module)                                                                            \
    namespace {                                                                                              \
    using LQDebugChannelHere = LQDebugModuleChannel<module>;                                                 \
    }
#define QXV_DEBUG_PRINT(level, ...)                                                                          \
    do {                                                                                                     \
        if (LQDebugChannelHere::s_channel.IsOn())                                                            \
            LQDebugChannelHere::s_channel.Print(level, __func__, __VA_ARGS__);                               \
    } while (false)
#define QXV_TRACE(...) QXV_DEBUG_PRINT(LQDebugLevel::Trace, __VA_ARGS__)
#define QXV_WARN(...) QXV_DEBUG_PRINT(LQDebugLevel::Warn, __VA_ARGS__)
#define QXV_FIXME(...) QXV_DEBUG_PRINT(LQDebugLevel::Fixme, __VA_ARGS__)
