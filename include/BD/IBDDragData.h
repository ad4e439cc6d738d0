#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "BD/IBDDataObject.h"
#include "BD/IBDValueList.h"

// Which text list a text operation means.
enum class BDTextKind : uint8_t
{
    Multibyte, // "text": the locale's code page on the system side
    Unicode,   // "unitext"
};

// The payload of drag-and-drop and clipboard transfers: any number of items in the lists
// "text", "unitext", "bitmap", "vector", "file" and "custom" (the custom format names,
// each once), and one list per custom format N under the key N + "_". Every list is an
// IBDValueList held by the attribute bag (names compared without regard to case); a list
// is made, empty, the first time any operation names its key, readers included. Texts
// are UTF-8, borrowed and copied; texts handed back belong to the payload and live while
// their item does. Objects passed in are borrowed (the payload takes its own reference);
// objects handed back are borrowed. Positions are those of IBDValueList::GetNext: a null
// position starts at the front, and past the end the getters answer "" or null. The kind
// is the drop effect while a drag runs (1 copy, 2 move). Used on one thread.
class IBDDragData : public IBDDataObject
{
public:
    // The value the payload was made with.
    virtual uint32_t GetCreationValue() = 0;
    // No texts, Unicode texts, bitmaps, vectors, files or custom format names.
    virtual bool IsEmpty() = 0;
    virtual uint16_t GetKind() = 0;
    virtual void SetKind(uint16_t kind) = 0;
    virtual void AddText(const char* text, BDTextKind kind) = 0;
    // bitmap: an image (IGPBitmap); vector: a vector picture (IGPVector). The platform's
    // transfers rely on those kinds.
    virtual void AddBitmap(IQXVObject* bitmap) = 0;
    virtual void AddVector(IQXVObject* vector) = 0;
    virtual void AddFile(const char* path) = 0;
    // Appends the object under the format name; a format met for the first time is added
    // to "custom" too. A null or empty name adds nothing.
    virtual void AddCustom(const char* name, IQXVObject* object) = 0;
    virtual int GetTextCount(BDTextKind kind) = 0;
    virtual const char* GetText(BDTextKind kind, BDPosition* position) = 0;
    virtual int GetBitmapCount() = 0;
    virtual IQXVObject* GetBitmap(BDPosition* position) = 0;
    virtual int GetVectorCount() = 0;
    virtual IQXVObject* GetVector(BDPosition* position) = 0;
    virtual int GetFileCount() = 0;
    virtual const char* GetFile(BDPosition* position) = 0;
    virtual int GetCustomFormatCount() = 0;
    virtual const char* GetCustomFormat(BDPosition* position) = 0;
    virtual int GetCustomCount(const char* name) = 0;
    virtual IQXVObject* GetCustom(const char* name, BDPosition* position) = 0;
    // The held object (the drag image while dragging), borrowed; null when none.
    virtual IQXVObject* GetHeldObject() = 0;
    // Takes a reference to the new object (may be null) and releases the old one.
    virtual void SetHeldObject(IQXVObject* object) = 0;

protected:
    virtual ~IBDDragData() = default;
};
