#pragma once

#include <cstddef>
#include <cstdint>

#include "GP/GPVectorItem.h"
#include "GP/IGPVector.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQDataObjectImpl.h"

// A vector drawing: bounds in pixels and a ring of drawing items behind an anchor node,
// each holding a reference to its value list. Destroying the drawing frees every item and
// releases its values. Made with one reference for its creator; one thread at a time.
class CLQVectorData final : public CLQDataObjectImpl<IGPVector>
{
public:
    CLQVectorData(int left, int top, int right, int bottom);
    ~CLQVectorData() override;
    CLQVectorData(const CLQVectorData&) = delete;
    CLQVectorData& operator=(const CLQVectorData&) = delete;

    const char* GetTypeName() override { return "IGPVector"; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    int GetWidth() override;
    int GetHeight() override;
    int16_t GetTag() override { return m_tag; }
    void SetTag(int16_t tag) override { m_tag = tag; }
    int GetDelay() override { return m_ownerValue; }
    void SetDelay(int value) override { m_ownerValue = value; }
    bool HasAlpha() override { return false; }
    void SetHasAlpha(bool) override {}
    int GetImageCount() override { return 1; }
    IGPImage* GetFrame(int index) override { return index == 0 ? this : nullptr; }
    void SelectFrame(int) override {}
    void ClearFrames() override {}
    const char* GetName() override { return m_name != nullptr ? m_name : ""; }
    void SetName(const char* name) override;
    CGPRect* GetBounds() override { return &m_bounds; }
    void SetBounds(const CGPRect* bounds) override;
    GPVectorItem* GetFirstItem() override { return &m_anchor; }
    // Null when memory ran out (the values are then not held).
    GPVectorItem* AddItem(uint16_t kind, IBDValueList* values) override;
    void RemoveItem(GPVectorItem* item) override;

    size_t GetItemCount() const { return m_itemCount; }

private:
    CGPRect m_bounds;
    int16_t m_tag = 0;
    int m_ownerValue = 0;
    char* m_name = nullptr; // owned copy, null for none
    GPVectorItem m_anchor{0, nullptr, &m_anchor, &m_anchor};
    size_t m_itemCount = 0;
};
