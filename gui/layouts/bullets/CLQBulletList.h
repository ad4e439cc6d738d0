#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/layouts/bullets/CLQBulletFormat.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"

// The starts a bullet list keeps exactly; others are clamped to them.
inline constexpr int32_t kBulletStartMin = -(1 << 30);
inline constexpr int32_t kBulletStartMax = (1 << 30) - 1;

// A behaviour around a layout that numbers the bullets inside it: its draw, measure and
// both passes run the inner widget's inside a numbering scope of the context that starts
// at the list's start (see BulletScope). Its kind and format object go to the bullets that
// have none of their own. Counted as the widget base; user-interface thread only.
class CLQBulletList : public CLQWidgetIncarnate
{
public:
    explicit CLQBulletList(uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;

    void SetFormat(CLQBulletFormat* format) { m_format = RefPtr<CLQBulletFormat>(format); }
    CLQBulletFormat* GetFormat() const { return m_format.Get(); }
    void SetKind(uint8_t kind) { SetCountByte(kind); }
    uint8_t GetKind() const { return GetCountByte(); }
    // Bit 0 of the word, kept for the control; the list does not read it.
    void SetFlag(bool on);
    bool GetFlag() const { return (m_word & 1u) != 0; }
    // Kept as a signed 31-bit value beside the flag: starts outside kBulletStartMin to
    // kBulletStartMax are clamped to them.
    void SetStart(int32_t start);
    int32_t GetStart() const;

protected:
    CLQBulletList(CLQBulletList& source, uint32_t initialCount);
    ~CLQBulletList() override = default;

private:
    // Bit 0 the flag, bits 1-31 the start.
    uint32_t m_word = 0;
    RefPtr<CLQBulletFormat> m_format;
};
