#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/layouts/bullets/CLQBulletFormat.h"
#include "gui/widgets/core/CLQWidgetRect.h"

class CLQBDPropBag;

// Widget option bits of a bullet: the index and the kind were set on the bullet itself.
inline constexpr uint16_t kBulletOwnIndex = 0x0040;
inline constexpr uint16_t kBulletOwnKind = 0x4000;

// A leaf that draws a list mark (a shape or a number by its kind) numbered by the nearest
// enclosing bullet list, unless it has an index of its own; see note [bullet numbering] in
// CLQBullet.cpp. Counted as the widget base; user-interface thread only.
class CLQBullet : public CLQWidgetRect
{
public:
    explicit CLQBullet(uint32_t initialCount);

    // IQXVObject
    // The same index, kind and format object (one more reference).
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // CLQWidgetRect
    // The cached measured width / height, 0 when negative.
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    // The format object replaces the default drawing; null for none.
    void SetFormat(CLQBulletFormat* format) { m_format = RefPtr<CLQBulletFormat>(format); }
    CLQBulletFormat* GetFormat() const { return m_format.Get(); }
    void SetKind(uint8_t kind);
    uint8_t GetKind() const { return GetCountByte(); }
    void SetIndex(int32_t index);
    int32_t GetIndex() const { return m_index; }

protected:
    CLQBullet(CLQBullet& source, uint32_t initialCount);
    ~CLQBullet() override = default;

private:
    // The painter parameters of one measure or draw under the innermost numbering scope: the
    // bag and the format object that applies (may be null).
    RefPtr<CLQBDPropBag> MakeParams(CLQBulletFormat** format);

    int32_t m_index = 0;
    RefPtr<CLQBulletFormat> m_format;
};
