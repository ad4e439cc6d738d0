#pragma once

#include <cstdint>

#include "BD/IBDDataObject.h"

// One element of a document: its type (GPDocElementType) and its value, a number, a flag,
// a colour (red in the lowest byte, then green, blue and alpha) or a pointer to a text or a
// bitmap, by type. Pointer-sized, so that texts and bitmaps fit at both word sizes; numbers
// keep their low 32 bits, signed.
struct tagGPDocElement
{
    int32_t m_type;
    uintptr_t m_value;
};

// The element types every document reader shares.
enum GPDocElementType : int32_t
{
    kGPDocNumber = 0,    // a name no reader knows: signed number
    kGPDocFontFace = 1,  // UTF-8 text, owned by the document
    kGPDocFontSize = 2,  // points
    kGPDocBold = 3,      // 0 or 1
    kGPDocFi = 4,        // 0 or 1; types named after their QRtf names carry no meaning here
    kGPDocBackColor = 5, // colour
    kGPDocTextColor = 7, // colour
    kGPDocFu = 11,       // signed number
    kGPDocFp = 21,       // signed number
    kGPDocText = 22,     // UTF-8 text run ("\r\n" ends a paragraph), owned by the document
    kGPDocHighText = 23, // text run of marked high characters
    kGPDocPicture = 24,  // IGPBitmap of an embedded object, or null
    kGPDocD = 25,        // signed number
};

// A loaded document: a flat list of elements in reading order with a cursor. Its type name
// is "IGPDocument". Elements handed to Append keep their values unchanged: the document
// takes over the texts of font faces, text runs and runs of high characters (malloc'd; freed
// when the element goes) and the reference of a picture's bitmap (released when the element
// goes; a reader that keeps the bitmap adds its own), and owns no other value. One thread at a time. The
// order of the operations is part of the contract between separately built libraries.
class IGPDocument : public IBDDataObject
{
public:
    // Appends a copy of the type and value after the last element; null does nothing.
    virtual void Append(const tagGPDocElement* element) = 0;
    // Removes the element GetCurrent answered (freeing an owned text); null and the end
    // marker are ignored. The cursor is not moved: removing the current element leaves it
    // invalid until MoveFirst.
    virtual void Remove(tagGPDocElement* element) = 0;
    // Removes every element; the document stays usable.
    virtual void Clear() = 0;
    virtual void MoveFirst() = 0;
    virtual void MoveNext() = 0;
    // True when the cursor is past the last element.
    virtual bool IsEnd() = 0;
    // The element under the cursor, owned by the document; at the end, the end marker
    // (type -1, value 0), which Remove ignores.
    virtual tagGPDocElement* GetCurrent() = 0;

protected:
    ~IGPDocument() = default;
};
