/*
 * Keeps a named, ordered list of counted values and can write it out as text or copy it from
 * another list. The value array rejects null values and passes the rest to the slots class, which
 * pairs each stored pointer with one reference. Insertion adds that reference and removal gives it
 * back, so pointers handed out by GetAt are borrowed.
 */
#include "resource/module/CLQValueArray.h"

#include <cstdlib>
#include <cstring>

#include "BD/IBDValue.h"
#include "CO/ICOByteStream.h"
#include "common/text/LQText.h"

IQXVObjectRef* CLQObjectSlots::GetAt(int32_t position) const
{
    // Slots hold 64-bit integers, so the pointer goes in and comes out through uintptr_t.
    return reinterpret_cast<IQXVObjectRef*>(static_cast<uintptr_t>(VarArrayGet(&m_objects, position)));
}

int32_t CLQObjectSlots::InsertAt(int32_t position, IQXVObjectRef* object)
{
    // A negative position appends too: with three entries, both -1 and 3 add at the end.
    if (position < 0 || position >= m_objects.m_count)
        return Add(object);
    const int32_t at =
        VarArrayInsertAt(&m_objects, position, static_cast<int64_t>(reinterpret_cast<uintptr_t>(object)));
    // The reference is taken only once the slot exists, so a failed insertion leaves the object's
    // count unchanged.
    if (at >= 0 && object != nullptr)
        object->AddRef();
    return at;
}

void CLQObjectSlots::RemoveAt(int32_t position)
{
    IQXVObjectRef* object = GetAt(position);
    if (position < 0 || position >= m_objects.m_count)
        return;
    // The slot goes before the release, so a destructor that reaches this array no longer finds
    // the object in it.
    VarArrayRemoveAt(&m_objects, position);
    if (object != nullptr)
        object->Release();
}

void CLQObjectSlots::RemoveAll()
{
    // Removing from the end leaves no later entries to move down.
    while (m_objects.m_count > 0)
        RemoveAt(m_objects.m_count - 1);
    VarArrayFree(&m_objects);
}

CLQValueArray::CLQValueArray(const char* name) : CLQDataObjectImpl<IBDValueArray>(1)
{
    StrDup(name, &m_name);
}

CLQValueArray::~CLQValueArray()
{
    std::free(m_name);
}

const char* CLQValueArray::GetName() const
{
    return m_name != nullptr ? m_name : "";
}

bool CLQValueArray::IsKindOf(const char* kind)
{
    return StrEqualNoCase(kind, "CLQValueArray");
}

void CLQValueArray::WriteText(ICOByteStream* output, uint32_t word)
{
    if (output == nullptr)
        return;
    const auto write = [output](const char* text) {
        if (text != nullptr && *text != '\0')
            output->Write(text, 1, static_cast<uint32_t>(std::strlen(text)));
    };
    for (int position = 0; position < GetCount(); ++position) {
        IBDValue* value = GetAt(position);
        if (value == nullptr)
            continue;
        write(GetName());
        if (IQXVObject* object = value->GetObject())
            object->WriteText(output, word);
        else
            write(value->GetString());
    }
}

// Only a CLQValueArray answers to its kind name, so the downcast is sound.
void CLQValueArray::CopyFrom(IQXVObject* other)
{
    // The self test matters because RemoveAll below would otherwise empty the source before it is
    // read.
    if (other == nullptr || other == static_cast<IQXVObject*>(this) || !other->IsKindOf("CLQValueArray"))
        return;
    auto* source = static_cast<CLQValueArray*>(static_cast<IBDValueArray*>(other));
    char* name = nullptr;
    StrDup(source->m_name, &name);
    std::free(m_name);
    m_name = name;
    RemoveAll();
    for (int position = 0; position < source->GetCount(); ++position)
        (void)Add(source->GetAt(position));
}

int CLQValueArray::Add(IBDValue* value)
{
    return value != nullptr ? m_values.Add(value) : -1;
}

int CLQValueArray::InsertAt(int position, IBDValue* value)
{
    return value != nullptr ? m_values.InsertAt(position, value) : -1;
}

IBDValue* CLQValueArray::GetAt(int position)
{
    // Add and InsertAt let in nothing but IBDValue objects, which is what makes this downcast
    // valid.
    return static_cast<IBDValue*>(static_cast<IQXVObject*>(m_values.GetAt(position)));
}

void CLQValueArray::RemoveAt(int position)
{
    m_values.RemoveAt(position);
}
