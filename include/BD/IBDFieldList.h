#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "QXV/IQXVObject.h"

// What a table column holds. The numbers are stored in files and field lists as they stand.
enum class BDFieldKind : uint8_t
{
    Text = 0,
    Int = 1,    // 32-bit signed
    Int64 = 2,  // 64-bit signed
    Double = 3, // with a display precision
    Binary = 4,
    None = 255, // the kind of a position that holds no field
};

// Whether AddField may add a second field of a name already present.
enum class BDFieldNames : uint8_t
{
    Any,
    Unique, // a name already present (without regard to case) answers its position
};

// The typed columns of a table. Names are UTF-8, borrowed for the call; the list keeps
// copies of at most kMaxFieldNameLength bytes. Positions run 0..count-1; names handed back
// belong to the list and stay valid until RemoveAll. Used on one thread at a time.
class IBDFieldList : public IQXVObject
{
public:
    static constexpr int kMaxFieldNameLength = 255;

    virtual int GetCount() = 0;
    // Appends a field (a null name stays empty) and marks the list modified; answers its
    // position, or -1 when memory runs out. With Unique, a name already present answers
    // that field's position and changes nothing.
    virtual int AddField(const char* name, BDFieldKind kind, BDFieldNames names) = 0;
    // "" for a position that holds no field.
    virtual const char* GetName(int position) = 0;
    // BDFieldKind::None for a position that holds no field.
    virtual BDFieldKind GetKind(int position) = 0;
    // The first field of the name without regard to case, or -1.
    virtual int Find(const char* name) = 0;
    virtual bool IsModified() = 0;
    virtual void SetModified(bool modified) = 0;
    // Drops every field.
    virtual void RemoveAll() = 0;

protected:
    ~IBDFieldList() = default;
};
