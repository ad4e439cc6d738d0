/*
 * Packs a small cursor number or a counted object pointer into one integer and tells them apart by
 * value. Each change of the value pairs the AddRef and Release calls.
 */
#include "common/graphics/CGPCursor.h"

#include "QXV/IQXVObject.h"

CGPCursor::CGPCursor(IQXVObject* object)
{
    if (object == nullptr)
        return;
    object->AddRef();
    m_value = reinterpret_cast<uintptr_t>(object);
}

CGPCursor::CGPCursor(const CGPCursor& other)
{
    Assign(other);
}

CGPCursor& CGPCursor::operator=(const CGPCursor& other)
{
    Assign(other);
    return *this;
}

CGPCursor::~CGPCursor()
{
    Clear();
}

void CGPCursor::Clear()
{
    IQXVObject* object = GetObject();
    m_value = 0;
    if (object != nullptr)
        object->Release();
}

void CGPCursor::Assign(const CGPCursor& other)
{
    if (&other == this)
        return;
    // The reference comes first because both cursors may hold the same object.
    if (IQXVObject* object = other.GetObject())
        object->AddRef();
    IQXVObject* old = GetObject();
    m_value = other.m_value;
    if (old != nullptr)
        old->Release();
}

void CGPCursor::SetStandard(uint32_t number)
{
    Clear();
    // A byte of 0xFF thus leaves the arrow, while 50 is stored as 11.
    if ((number & 0x80) != 0)
        return;
    m_value = number > kLastStandard ? kLastStandard : number;
}

IQXVObject* CGPCursor::GetObject() const
{
    return IsStandard() ? nullptr : reinterpret_cast<IQXVObject*>(m_value);
}
