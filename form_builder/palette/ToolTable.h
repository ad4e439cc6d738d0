#pragma once

#include <cstdint>

// The palette's tools in registration order (tool n has the id 20000 + n) and its groups.
// Every tool names a control kind the toolkit makes, so each drop makes a control.
struct ToolDefinition
{
    const char* kind;
    const char* captionKey;
    const char* icon; // under the bitmap folder
};

struct ToolGroupDefinition
{
    const char* captionKey;
    int32_t toolCount;
};

inline constexpr int32_t kToolCount = 96;
inline constexpr int32_t kToolGroupCount = 9;
// The tool tables have room for every control kind; the slot after the tools holds what
// the control tree shows for a control of a kind no tool makes.
inline constexpr int32_t kToolTableSize = 108;
inline constexpr int32_t kOtherControlIndex = kToolCount;

extern const ToolDefinition kToolDefinitions[kToolCount];
extern const ToolDefinition kOtherControl;
extern const ToolGroupDefinition kToolGroups[kToolGroupCount];

// Kind codes: the low 7 bits are the special kind, bit 7 set means the kind holds no children.
struct KindCodeDefinition
{
    const char* kind;
    uint8_t code;
};

inline constexpr int32_t kKindCodeCount = 11;
extern const KindCodeDefinition kKindCodes[kKindCodeCount];
