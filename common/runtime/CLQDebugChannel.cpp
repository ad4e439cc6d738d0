/*
 * Decides whether a module's messages are wanted and formats them into single lines. IsOn caches
 * its answer with the host generation, so the environment list is searched again only when that
 * generation changes; Print does not check the switch itself, which is left to its caller.
 */
#include "common/runtime/CLQDebugChannel.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/runtime/LQDebug.h"
#include "common/text/LQText.h"

namespace {

constexpr const char kSwitchVariable[] = "QXV_DEBUG";

const char* LevelName(LQDebugLevel level)
{
    switch (level) {
    case LQDebugLevel::Trace:
        return "trace";
    case LQDebugLevel::Warn:
        return "warn";
    case LQDebugLevel::Fixme:
        return "fixme";
    }
    return "?";
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

bool DebugListNamesModule(const char* list, const char* module)
{
    if (list == nullptr || module == nullptr)
        return false;
    const size_t moduleLength = std::strlen(module);
    // For "common, platform" the first name ends at the comma and the next starts at the space,
    // which trimming removes; the last name ends at the terminator, which stops the loop.
    for (const char* name = list; *name != '\0';) {
        const char* end = std::strchr(name, ',');
        const char* next = end != nullptr ? end + 1 : name + std::strlen(name);
        end = end != nullptr ? end : next;
        while (name < end && IsSpace(*name))
            ++name;
        while (end > name && IsSpace(end[-1]))
            --end;
        // Equal lengths are required first, so "plat" does not match "platform".
        if (static_cast<size_t>(end - name) == moduleLength &&
            StrNEqualNoCase(name, module, static_cast<int>(moduleLength)))
            return true;
        name = next;
    }
    return false;
}

bool CLQDebugChannel::IsOn()
{
    // Generation 3 gives 6, stored as 7 when the switch is on.
    const uint32_t current = GetDebugHostGeneration() << 1;
    uint32_t state = m_state.load(std::memory_order_relaxed);
    if ((state & ~1u) != current) {
        state = current | (DebugListNamesModule(ReadDebugVariable(kSwitchVariable), m_module) ? 1 : 0);
        m_state.store(state, std::memory_order_relaxed);
    }
    return (state & 1) != 0;
}

void CLQDebugChannel::Print(LQDebugLevel level, const char* function, const char* format, ...)
{
    char message[1024] = {};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    DebugPrint(true, "%s:%s:%s %s\n", LevelName(level), m_module, function, message);
}
