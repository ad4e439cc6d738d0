#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"

// What the callers of the XML parser implement to receive what it reads, in document
// order. Texts are valid only during the call and never null (a missing name is ""); bags
// and lists are borrowed for the call (reference them to keep them). Not counted: the
// caller outlives the parser. Called on the thread that runs the parse.
class IBDXmlNotifier
{
public:
    // Takes the caller's options bag (borrowed); the parser never calls it.
    virtual void SetOptions(IBDPropBag* options) = 0;
    // A processing instruction: its target and its content ("" when it has none).
    virtual void OnInstruction(const char* target, const char* content) = 0;
    // A document-type line: its name and the words after it (null when none).
    virtual void OnDoctype(const char* name, IBDStringArray* values) = 0;
    // A start tag with its attributes (null when it has none).
    virtual void OnElementBegin(const char* name, IBDPropBag* attributes) = 0;
    // Character data as written (references are not decoded); raw is 1 for a CDATA section.
    virtual void OnText(const char* text, int32_t raw) = 0;
    // An empty-element tag with its attributes (null when it has none).
    virtual void OnEmptyElement(const char* name, IBDPropBag* attributes) = 0;
    virtual void OnElementEnd(const char* name) = 0;

protected:
    ~IBDXmlNotifier() = default;
};
