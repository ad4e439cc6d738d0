#pragma once

#include <cstdint>

// The palette's tools in registration order (tool n has the id 20000 + n) and its groups.
// A tool with an empty kind makes no control when dropped.
struct ToolDefinition
{
    const char* kind;
    const char* captionKey;
    const char* icon;     // under the bitmap folder
    bool edgeTransparent; // white runs touching the left and right edges become transparent
};

struct ToolGroupDefinition
{
    const char* captionKey;
    int32_t toolCount;
};

inline constexpr int32_t kToolCount = 104;
inline constexpr int32_t kToolGroupCount = 9;
// The tool tables have room for every control kind.
inline constexpr int32_t kToolTableSize = 108;

extern const ToolDefinition kToolDefinitions[kToolCount];
extern const ToolGroupDefinition kToolGroups[kToolGroupCount];

// Kind codes: the low 7 bits are the special kind, bit 7 set means the kind holds no children.
struct KindCodeDefinition
{
    const char* kind;
    uint8_t code;
};

inline constexpr int32_t kKindCodeCount = 12;
extern const KindCodeDefinition kKindCodes[kKindCodeCount];
