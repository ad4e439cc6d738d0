// The measure and draw steps of the objects that stand in a text: images, widgets,
// attachments and external seats.

#include <algorithm>
#include <cstring>
#include <new>

#include "CO/ICOFileSystem.h"
#include "CO/ICOPlatform.h"
#include "GP/CGPTextFormat.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/IGPTextObjectPlacer.h"
#include "GP/IGPVector.h"
#include "GP/IGPWidget2.h"
#include "GP/IGPWidgetPlaceAgent.h"
#include "GP/IGPWindow.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/richtext/elements/MarkElements.h"
#include "gui/richtext/embedded/ObjectElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/states/CExPlacementQueue.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// Measures and draws the images, widgets, attachments and external seats of a text. Images,
// widgets and attachments store width, height and descent with SetSize in the measure step, and
// their draw steps read these back, so measuring has to come first and a box of zero width draws
// nothing. Widgets leave the real work to the pass's placer and seat drawer. An external seat sets
// no size here and only joins the placement queue. Attachments also answer a click, through the
// platform that PlatformForTextAction finds.
constexpr int kAttachmentFontSize = 9;
constexpr int32_t kAttachmentInset = 6;
constexpr uint32_t kAttachmentFrameColor = 0xff008000;
constexpr uint32_t kClickEvent = 2;

int32_t ToDimension(int64_t value)
{
    // Takes 64 bits so that a sum of two 32-bit values can be clamped before it is narrowed:
    // negative values become 0, values that are too large become INT32_MAX.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

// The top of an object whose bottom sits at y: a row-filling object spans the row above
// its descent.
int32_t ObjectTop(CExTextDimension& element, int32_t y, CEtDrawInfo* pass)
{
    // In a row 40 high with descent 8, a filling object starts 32 above y whatever its own height;
    // any other starts its own measured height above y.
    const int32_t rise =
        element.FillsRowHeight() ? pass->m_rowHeight - pass->m_rowDescent : element.GetHeight();
    return y - rise;
}

} // namespace

ICOPlatform* PlatformForTextAction(CExFlowInfo* pass)
{
    // Each step passes null on, so a missing pass, host, window or window platform ends in the
    // library's platform.
    IGPWidget2* host = pass != nullptr ? pass->m_host : nullptr;
    IGPWindow* window = host != nullptr ? host->GetGPWindow() : nullptr;
    ICOPlatform* platform = window != nullptr ? window->GetPlatform() : nullptr;
    return platform != nullptr ? platform : GetPlatform();
}

void CExTextImage::MeasureGlyph(IGPSurface*, CEtCalcInfo* pass)
{
    if (m_image.Get() == nullptr) {
        SetSize(0, 0, 0);
        return;
    }
    const int32_t tag = m_image->GetTag();
    int32_t width = m_image->GetWidth();
    // The tag is added to the height and also stored as the descent. An image 16 high with tag 4
    // gets a box 20 high with descent 4. The sum is made in 64 bits so that it cannot overflow.
    int64_t height = int64_t{m_image->GetHeight()} + tag;
    if (m_shrinkWidth != 0)
        width = std::min(width, pass->m_availableWidth);
    // The limit applies to image and tag together: with 10 available, the box of 20 becomes 10
    // and, the descent staying 4, 6 remain for the picture. Width and height shrink independently,
    // so proportions are not kept.
    if (m_shrinkHeight != 0 && pass->m_availableHeight != CEtCalcInfo::kUnlimitedHeight)
        height = std::min<int64_t>(height, pass->m_availableHeight);
    SetSize(ToDimension(width), ToDimension(height), ToDimension(tag));
}

void CExTextImage::DrawGlyph(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    // The flush stands before the early return, so the pending run is dealt with even when there
    // is no image to draw.
    pass->FlushRun(surface);
    if (m_image.Get() == nullptr || surface == nullptr || GetBoxWidth() == 0)
        return;
    const int32_t top = ObjectTop(*this, y, pass);
    // The descent is left out of the drawn height, so the strip for the tag stays free below the
    // picture: a box of 20 with descent 4 draws 16.
    const int32_t height = GetHeight() - GetDescent();
    const char* type = m_image->GetTypeName();
    // The type name decides the cast. Whatever is not named "IGPBitmap", a null name included, is
    // taken as an IGPVector, so a further image type needs its own branch here.
    if (type != nullptr && std::strcmp(type, "IGPBitmap") == 0)
        surface->DrawBitmap2(static_cast<IGPBitmap*>(m_image.Get()), x, top, GetBoxWidth(), height, false);
    else
        surface->DrawVector2(static_cast<IGPVector*>(m_image.Get()), x, top, GetBoxWidth(), height);
}

CExTextWidget::CExTextWidget(IGPWidgetSeatImpl* seat, bool fill) : m_seat(seat), m_fill(fill ? 1 : 0)
{
    if (m_seat != nullptr)
        m_seat->AddRef();
}

CExTextWidget::CExTextWidget(const CExTextWidget& other)
    : CExTextWordBase(other), m_seat(other.m_seat), m_fill(other.m_fill)
{
    // A copy shares the seat rather than duplicating it, and needs a reference of its own because
    // both destructors release one.
    if (m_seat != nullptr)
        m_seat->AddRef();
}

CExTextWidget::~CExTextWidget()
{
    if (m_seat != nullptr)
        m_seat->Release();
}

bool CExTextWidget::HasTrait(int trait)
{
    return trait == kExTraitCaretStop || trait == kExTraitBreakable || trait == kExTraitSpacingItem;
}

IQXVObject* CExTextWidget::GetSeatObject()
{
    return m_seat;
}

IQXVObject* CExTextWidget::Clone(uint32_t)
{
    return new (std::nothrow) CExTextWidget(*this);
}

void CExTextWidget::MeasureGlyph(IGPSurface*, CEtCalcInfo* pass)
{
    // The zero width set here also makes DrawGlyph skip the seat.
    if (m_seat == nullptr || pass->m_placer == nullptr) {
        SetSize(0, 0, 0);
        return;
    }
    // The available height is limited to INT32_MAX before the cast, since a larger unsigned value
    // would not fit the signed coordinate.
    const CGPPoint available(pass->m_availableWidth,
                             static_cast<int32_t>(std::min<uint32_t>(pass->m_availableHeight, INT32_MAX)));
    int32_t width = 0;
    int32_t height = 0;
    uint8_t descent = 0;
    pass->m_placer->Measure(m_seat, pass->m_scale, &available, &width, &height, &descent);
    SetSize(width, height, descent);
    // The seat is converted to IQXVObject before it becomes an integer, so the number is the
    // address of that base, which may differ from the address of the seat pointer. A receiver has
    // to turn it back into an IQXVObject pointer.
    pass->m_placer->Notify(reinterpret_cast<uintptr_t>(static_cast<IQXVObject*>(m_seat)));
}

void CExTextWidget::DrawGlyph(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    pass->FlushRun(surface);
    if (m_seat == nullptr || pass->m_seatDrawer == nullptr || GetBoxWidth() == 0)
        return;
    const CGPPoint margins(pass->m_margins[0], pass->m_margins[1]);
    static_cast<IGPWidgetPlaceAgent*>(pass->m_seatDrawer)
        ->DrawAt(surface, m_seat, x, ObjectTop(*this, y, pass), &margins);
}

CExTextAttachment::CExTextAttachment(const char* fileName, uint8_t value)
    : m_name(CopyElementText(fileName)), m_value(value)
{
    ICOFileSystem* files = GetPlatformFileSystem();
    // The icon is looked up by the element's own copy of the name, so a failed copy leaves the
    // icon empty too.
    if (files != nullptr && m_name != nullptr)
        m_icon = RefPtr<IGPImage>::Adopt(files->GetFileIcon(m_name, 0));
}

// The name is copied because each element frees its own, while the icon is shared by reference and
// not asked of the file system again.
CExTextAttachment::CExTextAttachment(const CExTextAttachment& other)
    : CExTextWordBase(other), m_name(CopyElementText(other.m_name)), m_icon(other.m_icon),
      m_value(other.m_value)
{
}

CExTextAttachment::~CExTextAttachment()
{
    std::free(m_name);
}

bool CExTextAttachment::HasTrait(int trait)
{
    return trait == kExTraitCaretStop || trait == kExTraitBreakable || trait == kExTraitSpacingItem;
}

IQXVObject* CExTextAttachment::Clone(uint32_t)
{
    return new (std::nothrow) CExTextAttachment(*this);
}

const char* CExTextAttachment::GetShownName() const
{
    const char* name = GetFileName();
    // Each separator moves the start behind it, so the last one wins: "a\b/c.txt" gives "c.txt",
    // and a name ending in a separator gives "".
    for (const char* at = name; *at != '\0'; ++at)
        if (*at == '\\' || *at == '/')
            name = at + 1;
    return name;
}

void CExTextAttachment::MeasureGlyph(IGPSurface* surface, CEtCalcInfo*)
{
    CGPFont font;
    font.SetSize(kAttachmentFontSize);
    int size[2] = {0, 0};
    if (surface != nullptr)
        surface->MeasureText(GetShownName(), &font, size);
    // The box is a third of the text width, rounded up, plus 24, but at least kMinWidth. A name
    // 300 wide gives 100 + 24 = 124; one 200 wide gives 67 + 24 = 91 and so 96.
    const int32_t width = std::max<int32_t>(kMinWidth, (ToDimension(size[0]) + 2) / 3 + 24);
    SetSize(width, kHeight, 0);
}

void CExTextAttachment::DrawGlyph(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    pass->FlushRun(surface);
    if (m_name == nullptr || surface == nullptr || GetBoxWidth() == 0)
        return;
    const int32_t top = y - GetHeight();
    const int32_t right = x + GetBoxWidth();
    // With the top at 0, an icon 32 high is drawn at 6 and moves textTop to 44, so the text begins
    // at 50; without an icon it begins at 12. The text area ends 6 above the bottom of the box.
    int32_t textTop = top + kAttachmentInset;
    if (m_icon.Get() != nullptr) {
        const int32_t iconX = x + (GetBoxWidth() - m_icon->GetWidth()) / 2;
        if (IGPSurfaceHandier* handier = surface->GetHandier(); handier != nullptr)
            handier->DrawImage(m_icon.Get(), iconX, top + kAttachmentInset, false);
        textTop += m_icon->GetHeight() + kAttachmentInset;
    }
    CGPFont font;
    font.SetSize(kAttachmentFontSize);
    CGPTextFormat format{0, 0, 0, 2, 0, &font};
    const CGPRect textRect(x + kAttachmentInset, textTop + kAttachmentInset, right - kAttachmentInset,
                           y - kAttachmentInset);
    surface->DrawText(&textRect, GetShownName(), &format);
    CGPPen pen;
    pen.Set(1, 2, kAttachmentFrameColor, 0);
    surface->DrawRect(x, top, right, y, &pen);
}

bool CExTextAttachment::OnAction(uint32_t event, const CGPPoint*, uintptr_t, CExFlowInfo* pass)
{
    if (event != kClickEvent || m_name == nullptr)
        return false;
    if (ICOPlatform* platform = PlatformForTextAction(pass); platform != nullptr)
        platform->OpenShellTarget(0, m_name); // a refusal is not reported
    return false;
}

IQXVObject* CExTextExternalSeat::Clone(uint32_t)
{
    return new (std::nothrow) CExTextExternalSeat(*this);
}

void CExTextExternalSeat::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (pass == nullptr || pass->m_elementMeasured != 0)
        return;
    pass->m_elementMeasured = 1;
    // Reset before the object is checked and queued, so that the result of an earlier layout does
    // not linger and the state set through the queue is not overwritten.
    m_placement = ExPlacement::None;
    if (m_object.Get() == nullptr)
        return;
    // The queue gets this element along with the object so that the placement can be reported back
    // to it; the element must outlive its entry.
    if (CExPlacementQueue* queue = pass->GetPlacementQueue(); queue != nullptr)
        queue->Add(m_object.Get(), this);
}
