#pragma once

#include <cstdint>

#include "common/containers/CLQBinaryArrayT.h"

class CExTextElement;

// One element's natural glyph width (bits 0-11 of the word).
struct CFewInfoNode
{
    const CExTextElement* element; // not owned
    uint32_t word;
};

// The natural widths of glyphs drawn in equal-width cells, by element: a sorted array of
// owned nodes ordered by the element's address. It belongs to the texter pool and is
// shared by every texter.
class CExTextFewInfo
{
public:
    CExTextFewInfo();
    CExTextFewInfo(const CExTextFewInfo&) = delete;
    CExTextFewInfo& operator=(const CExTextFewInfo&) = delete;
    ~CExTextFewInfo();

    // 0 when none is stored.
    int32_t Get(const CExTextElement* element) const;
    // Keeps the width cut to 12 bits; nothing when memory runs out.
    void Set(const CExTextElement* element, int32_t width);
    // The node of the element; with create a new zeroed node when there is none. Null when
    // there is none and none was made.
    CFewInfoNode* FindOrAdd(const CExTextElement* element, bool create);
    void Forget(const CExTextElement* element);

private:
    CFewInfoNode* Find(const CExTextElement* element, int32_t* index) const;

    CLQBinaryArrayT<CFewInfoNode*> m_nodes; // the nodes are owned
};
