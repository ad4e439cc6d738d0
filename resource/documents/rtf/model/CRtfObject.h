#pragma once

#include <cstdint>
#include <memory>
#include <new>

class CRtfData;
class CRtfFile;
class IGPDocument;

// The base of every handler of the RTF object model: the reader hands a group's control
// words, text runs, semicolons and finished data objects to the handler its first control
// word chose. Every operation does nothing, or answers null, unless a handler says otherwise.
// Parameters are the control word's number text (null when it has none); texts are borrowed
// for the call.
class CRtfObject
{
public:
    CRtfObject() = default;
    virtual ~CRtfObject();
    CRtfObject(const CRtfObject&) = delete;
    CRtfObject& operator=(const CRtfObject&) = delete;

    // The handler was chosen by its group's first control word.
    virtual void Begin(int32_t number, const char* parameter, bool destination);
    virtual void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                               bool destination);
    // Kept in its slot; no handler uses it.
    virtual void Reserved();
    virtual void OnSemicolon(IGPDocument* document, CRtfFile* root);
    virtual void OnLineBreak(IGPDocument* document, CRtfFile* root, const char* text);
    virtual void OnText(IGPDocument* document, CRtfFile* root, const char* text);
    // Whether the handler takes the characters of "u" words (OnUnicodeText), whose fallback
    // characters are then passed over; a handler that does not hears the fallback as text.
    virtual bool TakesUnicodeText() const;
    // The character of a "u" word as UTF-8, which no code page converts.
    virtual void OnUnicodeText(IGPDocument* document, CRtfFile* root, const char* text);
    // The data object stays the reader's.
    virtual void OnObject(IGPDocument* document, CRtfFile* root, CRtfData* data);
    // The handler of a nested group whose first control word has the number (borrowed), or null.
    virtual CRtfObject* GetChildHandler(int32_t number);

    // The parameter read as a decimal number, saturated to 32 bits; the fallback without one.
    static int32_t ParameterOr(const char* parameter, int32_t fallback);
};

// Makes a part of the object model on first use; null when memory runs out.
template <typename T> T* MakeRtfPartOnce(std::unique_ptr<T>& part)
{
    if (!part)
        part.reset(new (std::nothrow) T());
    return part.get();
}
