/*
 * Keeps an ordered list of named, typed fields as heap records behind an array of pointers. Adding
 * a field or clearing the list also draws a new layout stamp, which tells readers that positions
 * they resolved earlier are stale.
 */
#include "common/tables/CLQFieldList.h"

#include <atomic>
#include <cstring>
#include <new>

#include "common/text/LQText.h"

uint64_t CLQFieldList::NextLayoutStamp()
{
    // Shared by every list, so that a list made where another was freed has a new stamp.
    static std::atomic<uint64_t> last{0};
    // Relaxed order is enough: the stamps need only be distinct, and they order no other memory.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

CLQFieldList::~CLQFieldList()
{
    RemoveAll();
}

int CLQFieldList::AddField(const char* name, BDFieldKind kind, BDFieldNames names)
{
    // A name already present returns its position and leaves the stored kind, modified flag and
    // stamp as they were.
    if (names == BDFieldNames::Unique) {
        const int existing = Find(name);
        if (existing >= 0)
            return existing;
    }
    auto* field = new (std::nothrow) Field{};
    if (field == nullptr)
        return -1;
    // The record starts zeroed and has one byte more than is copied, so a cut name still ends in a
    // zero.
    if (name != nullptr)
        std::strncpy(field->name, name, kMaxFieldNameLength);
    field->kind = kind;
    const int32_t position = VarArrayAddPointer(&m_fields, field);
    if (position < 0) {
        delete field;
        return -1;
    }
    SetModified(true);
    m_layoutStamp = NextLayoutStamp();
    return position;
}

const char* CLQFieldList::GetName(int position)
{
    const Field* field = FieldAt(position);
    return field != nullptr ? field->name : "";
}

BDFieldKind CLQFieldList::GetKind(int position)
{
    const Field* field = FieldAt(position);
    return field != nullptr ? field->kind : BDFieldKind::None;
}

int CLQFieldList::Find(const char* name)
{
    for (int i = 0; i < m_fields.m_count; ++i) {
        if (StrEqualNoCase(FieldAt(i)->name, name != nullptr ? name : ""))
            return i;
    }
    return -1;
}

void CLQFieldList::RemoveAll()
{
    for (int i = 0; i < m_fields.m_count; ++i)
        delete FieldAt(i);
    VarArrayFree(&m_fields);
    m_layoutStamp = NextLayoutStamp();
}
