#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"

// What the callers of the HTML parser implement to receive the groups it reads, in input
// order; nesting and balance are not examined. Texts are valid only during the call and
// never null (a missing name is ""); bags are borrowed for the call. Not counted: the
// caller outlives the parser. Called on the thread that runs the parse.
class IBDHtmlNotifier
{
public:
    // A tag opened with "<!", its words as attributes (null when none).
    virtual void OnDeclaration(const char* name, IBDPropBag* attributes) = 0;
    virtual void OnElementBegin(const char* name, IBDPropBag* attributes) = 0;
    // A run of text, entities of the parser's table replaced; raw is always 0.
    virtual void OnText(const char* text, int32_t raw) = 0;
    // A tag closed with "/>".
    virtual void OnEmptyElement(const char* name, IBDPropBag* attributes) = 0;
    virtual void OnElementEnd(const char* name) = 0;

protected:
    ~IBDHtmlNotifier() = default;
};
