#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "GP/GPVectorItem.h"
#include "GP/IGPVector.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQDataObjectImpl.h"
#include "common/object/RefPtr.h"

// A vector picture built item by item for the replay tests, with the ring of items that
// the resource library's drawings keep: an anchor, items appended after the last one.
class TestVectorPicture final : public CLQDataObjectImpl<IGPVector>
{
public:
    TestVectorPicture();
    ~TestVectorPicture() override;

    const char* GetTypeName() override { return "IGPVector"; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    int GetWidth() override { return m_bounds.right - m_bounds.left; }
    int GetHeight() override { return m_bounds.bottom - m_bounds.top; }
    int16_t GetTag() override { return 0; }
    void SetTag(int16_t) override {}
    int GetDelay() override { return 0; }
    void SetDelay(int) override {}
    bool HasAlpha() override { return false; }
    void SetHasAlpha(bool) override {}
    int GetImageCount() override { return 1; }
    IGPImage* GetFrame(int index) override { return index == 0 ? this : nullptr; }
    void SelectFrame(int) override {}
    void ClearFrames() override {}
    const char* GetName() override { return ""; }
    void SetName(const char*) override {}
    CGPRect* GetBounds() override { return &m_bounds; }
    void SetBounds(const CGPRect* bounds) override;
    GPVectorItem* GetFirstItem() override { return &m_anchor; }
    GPVectorItem* AddItem(uint16_t kind, IBDValueList* values) override;
    void RemoveItem(GPVectorItem* item) override;

    // An item whose values, in list order, are the integers.
    void Add(uint16_t kind, std::initializer_list<int> values);

private:
    CGPRect m_bounds;
    GPVectorItem m_anchor{0, nullptr, &m_anchor, &m_anchor};
};

// A new empty value list, and values appended to one in the order the drawer reads them.
RefPtr<IBDValueList> MakeValues(std::initializer_list<int> values = {});
void AppendInt(IBDValueList& list, int value);
void AppendBytes(IBDValueList& list, const void* bytes, size_t length);
void AppendObject(IBDValueList& list, IQXVObject* object);
