#pragma once

#include <cstddef>
#include <cstdint>

#include "QXV/IQXVObject.h"
#include "common/object/RefPtr.h"

// The stored text of a value or a bag entry, and the object it holds. Short texts live in
// the slot itself, longer ones on the heap. The slot holds an object only when SetObject put
// it there: the "holds an object" mark is the object pointer, never the text, so a plain text
// that happens to look like an object reference is never taken for one.
//
// Every change builds the new text before it lets go of the old one, so a text that lies in
// the slot itself may be stored again; a held object is released last, after the slot is
// consistent, because its release may reach back into the owner. Not copyable: the text may
// point into the slot.
class CLQValueSlot
{
public:
    CLQValueSlot() = default;
    ~CLQValueSlot();

    CLQValueSlot(const CLQValueSlot&) = delete;
    CLQValueSlot& operator=(const CLQValueSlot&) = delete;

    // The text, null when there is none; valid until the next change.
    const char* GetText() const { return m_text; }
    // The held object, borrowed; null when the slot holds none.
    IQXVObject* GetObject() const { return m_object.Get(); }

    // Stores a copy of the text as plain text (null: no text) and releases a held object.
    // False, with the slot unchanged, when memory runs out.
    [[nodiscard]] bool SetText(const char* text);
    // The same for length bytes at text (no terminator needed).
    [[nodiscard]] bool SetText(const char* text, size_t length);
    // Glues the text after the current one; a slot holding an object is replaced instead.
    // A null or empty text changes nothing.
    [[nodiscard]] bool AppendText(const char* text);
    // Holds the object (a reference of the slot's own) under its reference text; the object
    // held before is released after the new reference was taken. Null stores the reference
    // text of 0 and holds nothing.
    [[nodiscard]] bool SetObject(IQXVObject* object);
    // No text, no object.
    void Clear();

private:
    // Stores prefixLength bytes of prefix followed by length bytes of text as the new text,
    // then lets go of the old text and, last, the old object.
    [[nodiscard]] bool Store(const char* prefix, size_t prefixLength, const char* text, size_t length,
                             RefPtr<IQXVObject> object);

    static constexpr size_t kInlineSize = 24;

    char* m_text = nullptr; // null, m_inline, or a malloc'd block owned by the slot
    RefPtr<IQXVObject> m_object;
    char m_inline[kInlineSize];
};
