/*
 * Gives tests bitmap and vector objects that can be handed around without any pixels or items
 * behind them. A template answers the operations common to both kinds and brings in the reference
 * counting, and two thin classes add what is particular to a bitmap or a vector. Setters drop
 * their arguments, so a value that was set does not come back from its getter.
 */
#pragma once

#include <cstdint>

#include "GP/IGPBitmap.h"
#include "GP/IGPVector.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQDataObjectImpl.h"

// Pictures that hold nothing, for tests that only pass pictures along: counted as data
// objects (count 1 when made), answering the type name they were made with.

// The IGPImage operations every fake picture answers with nothing.
template <typename Interface> class FakeImage : public CLQDataObjectImpl<Interface>
{
public:
    // The argument 1 is the starting count, so whoever makes the picture holds the first
    // reference.
    explicit FakeImage(const char* typeName) : CLQDataObjectImpl<Interface>(1), m_typeName(typeName) {}
    const char* GetTypeName() override { return m_typeName; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    int GetWidth() override { return 0; }
    int GetHeight() override { return 0; }
    int16_t GetTag() override { return 0; }
    void SetTag(int16_t) override {}
    int GetDelay() override { return 0; }
    void SetDelay(int) override {}
    bool HasAlpha() override { return false; }
    void SetHasAlpha(bool) override {}
    // One image is reported although GetFrame answers null for any index, so a caller that walks
    // the count meets one null frame.
    int GetImageCount() override { return 1; }
    IGPImage* GetFrame(int) override { return nullptr; }
    void SelectFrame(int) override {}
    void ClearFrames() override {}
    const char* GetName() override { return ""; }
    void SetName(const char*) override {}

private:
    // Only the pointer is kept, so the string must outlive the picture; a literal does.
    const char* m_typeName;
};

class FakeBitmap : public FakeImage<IGPBitmap>
{
public:
    using FakeImage::FakeImage;
    // Null agrees with the size of 0 by 0: there is no pixel to address.
    uint32_t* GetPixels() override { return nullptr; }
    void CopyPixels(uint32_t*, const CGPRect*) override {}
    IGPBitmap* CreateSubBitmap(int, int, int, int) override { return nullptr; }
    uint32_t SamplePixel(float, float) override { return 0; }
    uint32_t GetPixel(int, int) override { return 0; }
    void Reserved1(int, int) override {}
    void SetTransparentColor(int, uint32_t) override {}
    void ApplyMask(const uint8_t*, int, int) override {}
    bool GetIgnoreAlpha() override { return false; }
    void SetIgnoreAlpha(bool) override {}
    void Reserved2(int, int) override {}
    void Reset(int, int) override {}
};

class FakeVector final : public FakeImage<IGPVector>
{
public:
    using FakeImage::FakeImage;
    CGPRect* GetBounds() override { return nullptr; }
    void SetBounds(const CGPRect*) override {}
    GPVectorItem* GetFirstItem() override { return nullptr; }
    // Nothing is stored, so GetFirstItem still answers null afterwards.
    GPVectorItem* AddItem(uint16_t, IBDValueList*) override { return nullptr; }
    void RemoveItem(GPVectorItem*) override {}
};
