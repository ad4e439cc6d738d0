#include "gui/layouts/bullets/CLQBullet.h"

#include <algorithm>
#include <climits>
#include <new>

#include "GP/PainterContext.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/layouts/bullets/BulletScope.h"
#include "gui/layouts/bullets/CLQBulletList.h"
#include "gui/painting/painters/CLQTextPainterBase.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

// note [bullet numbering]
// Every measure and draw makes the bullet's parameters under the innermost list's scope,
// with a context or without one (the window measures its content without):
//   - with the index set on the bullet, the index is that one and the scope's counter
//     goes on after it (index + 1), so the bullets after it follow on;
//   - else the index is the scope's counter, which is raised by one;
//   - inside a list's scope, a bullet whose kind was not set on itself takes the list's
//     kind, and one without a format object the list's format object;
//   - outside every list the index is 0 (or the bullet's own).
// The bag holds "index" and "type" (the kind), and "font" (the font's address) for a format
// object. Without a format object the mark is measured and drawn as the text painters draw
// the "bullet" mark: kind 0 is empty (0 x 0).

namespace {

// The font a bullet draws with when its context gives none.
CGPFont& BulletDefaultFont()
{
    static CGPFont font;
    return font;
}

void PutBulletFont(CLQBDPropBag* bag, CGPFont* font)
{
    const auto address = static_cast<int64_t>(reinterpret_cast<uintptr_t>(font));
    bag->SetInt64("font", &address);
}

} // namespace

CLQBullet::CLQBullet(uint32_t initialCount) : CLQWidgetRect(initialCount) {}

CLQBullet::CLQBullet(CLQBullet& source, uint32_t initialCount)
    : CLQWidgetRect(source, initialCount), m_index(source.m_index), m_format(source.m_format)
{
    SetCountByte(source.GetCountByte());
}

IQXVObject* CLQBullet::Clone(uint32_t)
{
    return new (std::nothrow) CLQBullet(*this, 1);
}

void CLQBullet::SetKind(uint8_t kind)
{
    SetCountByte(kind);
    SetOption(kBulletOwnKind, true);
}

void CLQBullet::SetIndex(int32_t index)
{
    m_index = index;
    SetOption(kBulletOwnIndex, true);
}

// See note [bullet numbering].
RefPtr<CLQBDPropBag> CLQBullet::MakeParams(CLQBulletFormat** format)
{
    *format = m_format.Get();
    int32_t index = HasOption(kBulletOwnIndex) ? m_index : 0;
    int32_t kind = GetCountByte();
    if (BulletScope::Record* record = BulletScope::Find()) {
        if (HasOption(kBulletOwnIndex)) {
            record->counter = m_index == INT_MAX ? INT_MAX : m_index + 1;
        } else {
            index = record->counter;
            if (record->counter != INT_MAX)
                ++record->counter;
        }
        if (record->list != nullptr && !HasOption(kBulletOwnKind)) {
            kind = record->list->GetKind();
            if (*format == nullptr)
                *format = record->list->GetFormat();
        }
    }
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    bag->SetInt("index", &index);
    bag->SetInt("type", &kind);
    return bag;
}

bool CLQBullet::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    if (width == nullptr || height == nullptr)
        return true;
    RefPtr<IGPWidgetImpl> protector(this);
    CLQBulletFormat* format = nullptr;
    RefPtr<CLQBDPropBag> bag = MakeParams(&format);
    // Without a context's surface (the window measuring its content) the window's own.
    IGPSurface* measurer =
        context != nullptr && context->surface != nullptr ? context->surface : GetSurface();
    CGPFont* font = GetFont() != nullptr ? GetFont() : &BulletDefaultFont();
    *width = 0;
    *height = 0;
    if (format != nullptr) {
        RefPtr<CLQBulletFormat> keep(format);
        PutBulletFont(bag.Get(), font);
        format->MeasureBullet(measurer, bag.Get(), width, height);
        return true;
    }
    int measured[2] = {0, 0};
    if (measurer != nullptr) {
        const PainterContext painting{0, this, nullptr, font, bag.Get()};
        CLQTextPainterBase().MeasureMark(measurer, &measured[0], &measured[1], painting, "bullet");
    }
    *width = std::max(measured[0], 0);
    *height = std::max(measured[1], 0);
    return true;
}

int32_t CLQBullet::OnHorzArrange(const CGPRect*, ArrangeContext*, ArrangeContext*)
{
    return std::max(CachedWidth(), 0);
}

int32_t CLQBullet::OnVertArrange(const CGPRect*, ArrangeContext*, ArrangeContext*)
{
    return std::max(CachedHeight(), 0);
}

bool CLQBullet::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (rect == nullptr || context == nullptr || TakeContentMode(context))
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    CLQBulletFormat* format = nullptr;
    RefPtr<CLQBDPropBag> bag = MakeParams(&format);
    CGPFont* font = GetFont() != nullptr ? GetFont() : &BulletDefaultFont();
    if (format != nullptr) {
        RefPtr<CLQBulletFormat> keep(format);
        PutBulletFont(bag.Get(), font);
        format->DrawBullet(surface, rect, bag.Get());
        return true;
    }
    if (surface != nullptr) {
        PainterContext painting{0, this, &context->state, font, bag.Get()};
        CLQTextPainterBase().DrawMark(surface, *rect, painting, "bullet", nullptr);
    }
    return true;
}
