#pragma once

#include <cstdint>
#include <vector>

#include "resource/compression/bits/CLQBitBuffer.h"

// The code tree of readers that add their codes one by one from a file's own tables. Codes
// are walked from their highest bit down.
class CHuffmanCodeTree
{
public:
    // Stores value at the end of the code's path, making the missing nodes. False for a
    // length outside 1..31 or a path through or onto an existing code.
    [[nodiscard]] bool Insert(uint32_t code, int length, int32_t value);
    // Reads one bit at a time (ReadBitsLsbWindow(1) with lsbWindow, else ReadBit) until a
    // code ends; false with value 0 for an empty tree or data without a whole code.
    [[nodiscard]] bool Decode(CLQBitBuffer& buffer, int32_t* value, bool lsbWindow) const;
    void Free();
    bool IsEmpty() const { return m_nodes.empty(); }

private:
    struct CodeNode
    {
        int32_t value = 0;
        int32_t zero = -1; // index of the 0-branch, -1 for none
        int32_t one = -1;
        bool holdsValue = false;
    };
    std::vector<CodeNode> m_nodes; // [0] is the root
};
