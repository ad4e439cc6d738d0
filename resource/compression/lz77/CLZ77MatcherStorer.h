#pragma once

#include <cstdint>
#include <vector>

#include "resource/compression/lz77/CLZ77Matcher.h"

// The classic search tree of the window's strings over a ring buffer: each string of the
// longest-match length is a node ordered by its bytes, so the longest match of a new string
// lies on its insertion path. The ring holds window + longest - 1 bytes (the first
// longest - 1 mirrored at the end); the string whose first byte the newest byte overwrites
// leaves the tree, so matches reach back window - longest bytes.
class CLZ77MatcherStorer final : public CLZ77Matcher
{
public:
    CLZ77MatcherStorer(int32_t longest, uint8_t fill);

    void Prime(const uint8_t* input) override;
    void Reset() override;
    // Allocates the ring and the tree (a window of at least longest + 1 bytes).
    void SetWindow(int32_t n) override;
    int32_t Find(const uint8_t* input, int32_t position, int32_t available, int32_t* distance) override;
    void Insert(const uint8_t* input, int32_t position, int32_t available) override;

private:
    // Inserts the string at the position and answers the longest match, as Find.
    int32_t InsertString(int32_t position, int32_t limit, int32_t* distance);
    void DeleteNode(int32_t node);
    void StoreByte(int32_t position, uint8_t byte);
    // Stores the byte after the string's reach and drops the string it overwrites.
    void Advance(const uint8_t* input, int32_t position, int32_t available);

    uint8_t m_fill;
    int32_t m_ring = 0; // ring slots: the window
    int32_t m_primedLength = 0;
    std::vector<uint8_t> m_bytes; // ring + longest - 1 mirrored bytes
    std::vector<int32_t> m_left;  // per node; roots for each first byte follow the nodes
    std::vector<int32_t> m_right;
    std::vector<int32_t> m_parent;
    std::vector<int32_t> m_positionOf; // the input position each node stands for
};
