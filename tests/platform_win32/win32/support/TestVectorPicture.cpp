/*
 * Keeps vector items in a ring closed by an anchor that is part of the picture, and builds the
 * integer, byte and object value lists those items carry. An item holds its own reference to its
 * list from AddItem until RemoveItem, so callers may drop theirs at once.
 */
#include "platform_win32/win32/support/TestVectorPicture.h"

#include "BD/IBDValueList.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"

TestVectorPicture::TestVectorPicture() : CLQDataObjectImpl<IGPVector>(1) {}

TestVectorPicture::~TestVectorPicture()
{
    // RemoveItem unlinks the first item each time, so the ring ends as the anchor pointing at
    // itself.
    while (m_anchor.next != &m_anchor)
        RemoveItem(m_anchor.next);
}

void TestVectorPicture::SetBounds(const CGPRect* bounds)
{
    if (bounds != nullptr)
        m_bounds = *bounds;
}

GPVectorItem* TestVectorPicture::AddItem(uint16_t kind, IBDValueList* values)
{
    // Leak leaves one reference with the raw pointer in the item; RemoveItem adopts it back.
    auto* item = new GPVectorItem{kind, RefPtr<IBDValueList>(values).Leak(), m_anchor.previous, &m_anchor};
    m_anchor.previous->next = item;
    m_anchor.previous = item;
    return item;
}

void TestVectorPicture::RemoveItem(GPVectorItem* item)
{
    // The anchor is a member, not a heap item, so deleting it would corrupt the picture.
    if (item == nullptr || item == &m_anchor)
        return;
    item->previous->next = item->next;
    item->next->previous = item->previous;
    // The adopted temporary dies at the end of this statement and gives up the item's reference.
    RefPtr<IBDValueList>::Adopt(item->values);
    delete item;
}

void TestVectorPicture::Add(uint16_t kind, std::initializer_list<int> values)
{
    AddItem(kind, MakeValues(values).Get());
}

RefPtr<IBDValueList> MakeValues(std::initializer_list<int> values)
{
    RefPtr<IBDValueList> list = MakeRef<CLQValueList>();
    for (int value : values)
        AppendInt(*list, value);
    return list;
}

void AppendInt(IBDValueList& list, int value)
{
    RefPtr<IBDValue> made = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueInt);
    made->SetInt(&value);
    list.AddTail(made.Get());
}

void AppendBytes(IBDValueList& list, const void* bytes, size_t length)
{
    RefPtr<IBDValue> made = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueBinary);
    made->SetBinary(bytes, static_cast<int>(length));
    list.AddTail(made.Get());
}

void AppendObject(IBDValueList& list, IQXVObject* object)
{
    RefPtr<IBDValue> made = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueObject);
    made->SetObject(object);
    list.AddTail(made.Get());
}
