#include "platform_win32/win32/surface/CQXVSurfaceGDIBase.h"

#include <algorithm>
#include <new>

#include "GP/IGPBitmap.h"
#include "GP/IGPWindow.h"
#include "GP/IGPWindowNotifier.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/runtime/LQAssert.h"
#include "platform_win32/win32/gdi/GdiRegions.h"
#include "platform_win32/win32/surface/GPPaintRecord.h"
#include "platform_win32/win32/surface/GPPieceJobs.h"

QXV_DEBUG_CHANNEL("platform")

// note [clip stack]
// Each clip is an entry holding its region, the device context's saved state and the
// entry below; the bottom entry has no region, except while a paint that shows only part
// of the window is drawn: then it holds that part (see Paint). While a clip is in force a
// new region is combined with it (intersected, or united when not intersecting); with none
// in force a uniting clip pushes nothing. Every pushed region is then cut to the bottom
// entry's region, so that no clip reaches past the part being painted. The entry selects
// its region into the device context; ending it selects the region below back (none for
// the bottom without a region, which removes clipping) and restores the saved state. The
// bottom entry is not a clip of the owner's: HasClip does not count it.
//
// note [piece jobs]
// Save keeps the pixels under an area clamped to the buffer. Restore puts them back and
// presents the area (or adds it to a batch's area). A record linked to a later one hands
// its saved pixels over their overlap to it and keeps the buffer's current pixels there,
// so that restoring both, in order, brings back what lay under both areas before the
// first save. Copies are bounded by both records' clamped areas.

namespace {

CGPRect RectOrEmpty(const CGPRect* rect)
{
    return rect != nullptr ? *rect : CGPRect();
}

bool Overlap(const CGPRect& a, const CGPRect& b, CGPRect& out)
{
    out.Set(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom));
    return out.left < out.right && out.top < out.bottom;
}

// Copies the part of source (laid out over sourceArea) that lies in area into
// destination (laid out over destinationArea).
void CopyArea(const uint32_t* source, const CGPRect& sourceArea, uint32_t* destination,
              const CGPRect& destinationArea, const CGPRect& area)
{
    int width = area.right - area.left;
    size_t sourceWidth = static_cast<size_t>(sourceArea.right - sourceArea.left);
    size_t destinationWidth = static_cast<size_t>(destinationArea.right - destinationArea.left);
    for (int y = area.top; y < area.bottom; ++y) {
        const uint32_t* from =
            source + static_cast<size_t>(y - sourceArea.top) * sourceWidth + (area.left - sourceArea.left);
        std::copy(from, from + width,
                  destination + static_cast<size_t>(y - destinationArea.top) * destinationWidth +
                      (area.left - destinationArea.left));
    }
}

} // namespace

CQXVSurfaceGDIBase::CQXVSurfaceGDIBase(IGPWindow* window)
    : CQXVSurfaceImpl(window),
      m_drawer(new (std::nothrow) CQXVDrawerDC(window != nullptr && window->HasTransparenceObject()))
{
}

CQXVSurfaceGDIBase::~CQXVSurfaceGDIBase()
{
    while (HasClip())
        PopClipTop();
}

void CQXVSurfaceGDIBase::SetDC(HDC dc)
{
    m_directPixels.Forget();
    CQXVSurfaceImpl::SetDC(dc);
}

GPClipToken* CQXVSurfaceGDIBase::PushClip(GdiRegion region, bool intersect)
{
    m_directPixels.Forget();
    if (!region || m_dc == nullptr)
        return nullptr;
    if (HasClip())
        ::CombineRgn(region.Get(), region.Get(), m_clipTop->region.Get(), intersect ? RGN_AND : RGN_OR);
    else if (!intersect)
        return nullptr;
    if (m_clipBase.region)
        ::CombineRgn(region.Get(), region.Get(), m_clipBase.region.Get(), RGN_AND);
    auto* entry = new (std::nothrow) ClipEntry{m_dc, 0, false, std::move(region), m_clipTop};
    if (entry == nullptr)
        return nullptr;
    entry->savedState = ::SaveDC(m_dc);
    entry->selected = ::SelectClipRgn(m_dc, entry->region.Get()) != ERROR;
    m_clipTop = entry;
    return reinterpret_cast<GPClipToken*>(entry);
}

void CQXVSurfaceGDIBase::PopClipTop()
{
    ClipEntry* entry = m_clipTop;
    QXV_ASSERT(entry != &m_clipBase, "the bottom clip entry is never popped");
    if (entry == &m_clipBase)
        return;
    m_directPixels.Forget();
    m_clipTop = entry->previous;
    if (entry->selected)
        ::SelectClipRgn(entry->dc, m_clipTop->region.Get());
    ::RestoreDC(entry->dc, entry->savedState);
    delete entry;
}

GPClipToken* CQXVSurfaceGDIBase::BeginClipRegion(const CGPRectList* region, bool intersect)
{
    return PushClip(RectListToGdiRegion(region), intersect);
}

void CQXVSurfaceGDIBase::EndClip(GPClipToken* token)
{
    auto* entry = reinterpret_cast<ClipEntry*>(token);
    ClipEntry* live = m_clipTop;
    while (live != &m_clipBase && live != entry)
        live = live->previous;
    if (entry == nullptr)
        return;
    if (entry == &m_clipBase || live != entry) {
        QXV_WARN("clip token %p is not a live clip of this surface", static_cast<void*>(token));
        return;
    }
    while (m_clipTop != entry)
        PopClipTop();
    PopClipTop();
}

bool CQXVSurfaceGDIBase::BeginAlpha4(const CGPRect* rect, const uint8_t* alpha)
{
    return BeginAlpha1(rect, alpha != nullptr ? *alpha : 0);
}

bool CQXVSurfaceGDIBase::BeginAlpha1(const CGPRect* rect, uint8_t alpha)
{
    if (m_drawer == nullptr)
        return false;
    return m_drawer->OpenAlphaLayer(RectOrEmpty(rect), alpha, false, NoPixel);
}

bool CQXVSurfaceGDIBase::BeginAlpha2(const CGPRect* rect, uint32_t keyPixel)
{
    if (m_drawer == nullptr)
        return false;
    return m_drawer->OpenKeyLayer(RectOrEmpty(rect), keyPixel);
}

// The mask's alpha goes into the layer's mask by drawing the mask bitmap into the layer
// and taking the alpha of what it drew; then, unless only the mask is wanted, the bitmap
// is drawn again, opaque, as the layer's content.
bool CQXVSurfaceGDIBase::BeginAlpha3(const CGPRect* rect, IGPBitmap* mask, uint8_t placement, bool maskOnly)
{
    if (m_drawer == nullptr)
        return false;
    bool usable = mask != nullptr && mask->HasAlpha() && !mask->GetIgnoreAlpha();
    CQXVDrawerLayer* layer = m_drawer->PushLayer(mask == nullptr, RectOrEmpty(rect), usable ? 0 : NoPixel);
    if (mask == nullptr)
        return false;
    if (usable && layer != nullptr) {
        layer->kind = CQXVDrawerLayer::Kind::AlphaMask;
        m_drawer->AllocateMask(*layer);
        DrawBitmap3(mask, rect, placement, nullptr, true);
        m_drawer->TakeAlpha(layer->mask.get(), layer->rect);
        mask->SetIgnoreAlpha(true);
    }
    if (!maskOnly)
        DrawBitmap3(mask, rect, placement, nullptr, false);
    if (usable)
        mask->SetIgnoreAlpha(false);
    return true;
}

void CQXVSurfaceGDIBase::EndAlpha()
{
    if (m_drawer != nullptr)
        m_drawer->CloseLayer();
}

void CQXVSurfaceGDIBase::SetAlphaFull()
{
    if (m_drawer != nullptr)
        m_drawer->SetAlphaFull();
}

void CQXVSurfaceGDIBase::SetAlphaRegion(const CGPRectList* region)
{
    if (m_drawer != nullptr)
        m_drawer->SetAlphaRegion(region);
}

void CQXVSurfaceGDIBase::SetForbidAlpha(const CGPRectList* region)
{
    if (m_drawer != nullptr)
        m_drawer->SetForbidAlpha(region);
}

void CQXVSurfaceGDIBase::BeginForbidColorAlpha(int forbid)
{
    if (m_drawer != nullptr)
        m_drawer->PushColorAlpha(static_cast<uint8_t>(forbid));
}

void CQXVSurfaceGDIBase::EndForbidColorAlpha()
{
    if (m_drawer != nullptr)
        m_drawer->PopColorAlpha();
}

void CQXVSurfaceGDIBase::BeginHole(int hole)
{
    if (m_drawer != nullptr)
        m_drawer->PushHole(static_cast<uint8_t>(hole));
}

void CQXVSurfaceGDIBase::EndHole()
{
    if (m_drawer != nullptr)
        m_drawer->PopHole();
}

void CQXVSurfaceGDIBase::BeginEnvelopHole(int hole)
{
    if (m_drawer != nullptr)
        m_drawer->PushEnvelopeHole(static_cast<uint8_t>(hole));
}

void CQXVSurfaceGDIBase::EndEnvelopHole()
{
    if (m_drawer != nullptr)
        m_drawer->PopEnvelopeHole();
}

HWND CQXVSurfaceGDIBase::GetWindowHandle()
{
    IGPWindow* window = GetWindow();
    return window != nullptr ? static_cast<HWND>(window->GetHandle()) : nullptr;
}

void CQXVSurfaceGDIBase::Flush(const CGPRect* rect, bool force)
{
    if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top || m_drawer == nullptr)
        return;
    HWND window = GetWindowHandle();
    if (window == nullptr || (m_drawer->IsPerPixel() && !force))
        return;
    WindowDC dc(window);
    m_drawer->Present(window, dc.Get(), *rect, rect->left - m_paintRect.left, rect->top - m_paintRect.top);
}

bool CQXVSurfaceGDIBase::Paint(const CGPRect& client, HDC dc, IGPWindowNotifier* notifier,
                               const GPPaintRecord* record)
{
    QXV_TRACE("client %d,%d,%d,%d, reason %d", client.left, client.top, client.right, client.bottom,
              record != nullptr ? record->reason : -1);
    int saved = ::SaveDC(dc);
    m_paintRect = client;
    // The device context lets nothing else through: the rest of the copy is lost work.
    CGPRect presented(client);
    if (record != nullptr && !record->presented.IsEmpty())
        presented.Intersect(record->presented);
    if (m_drawer != nullptr) {
        m_drawer->Resize(dc, client, record);
        SetDC(m_drawer->GetDC());
        if (m_drawer->GetCleared() != CGPRect(0, 0, m_drawer->GetWidth(), m_drawer->GetHeight()))
            BeginPaintClip(m_drawer->GetCleared());
    }
    CGPRect local(client);
    local.MoveTo(0, 0);
    if (notifier != nullptr)
        notifier->OnPaint(GetWindow(), record != nullptr ? static_cast<uintptr_t>(record->reason) : 0,
                          record != nullptr ? record->monitor : CGPRect(), local);
    if (m_drawer != nullptr) {
        EndPaintClip();
        if (!presented.IsEmpty())
            m_drawer->Present(GetWindowHandle(), dc, presented, presented.left - client.left,
                              presented.top - client.top);
    }
    ::RestoreDC(dc, saved);
    return true;
}

// The owner draws the whole window, but only the part the drawer cleared is shown (all of
// a new buffer or of a layered window's, else what the paint device context lets
// through): drawing is cut to that part, so that the buffer around it keeps the last paint
// that showed it instead of being drawn again for nothing. See note [clip stack].
void CQXVSurfaceGDIBase::BeginPaintClip(const CGPRect& part)
{
    GdiRegion region(CountMade(::CreateRectRgn(part.left, part.top, part.right, part.bottom)));
    if (!region || m_dc == nullptr || HasClip())
        return;
    m_directPixels.Forget();
    if (::SelectClipRgn(m_dc, region.Get()) == ERROR)
        return;
    m_clipBase.dc = m_dc;
    m_clipBase.region = std::move(region);
}

// Clips the owner left open end here: each restores a device context state holding the cut,
// which would outlive the paint.
void CQXVSurfaceGDIBase::EndPaintClip()
{
    if (!m_clipBase.region)
        return;
    if (HasClip())
        QXV_WARN("clips left open by the paint's owner end with the paint");
    while (HasClip())
        PopClipTop();
    m_directPixels.Forget();
    ::SelectClipRgn(m_clipBase.dc, nullptr);
    m_clipBase.region.Reset();
    m_clipBase.dc = nullptr;
}

void CQXVSurfaceGDIBase::RunPieceJob(int kind, void* record, CGPRect* area, bool flag)
{
    QXV_TRACE("kind %d, record %p, area %p, flag %d", kind, record, static_cast<void*>(area), flag);
    if (record == nullptr)
        return;
    switch (static_cast<GPPieceJob>(kind)) {
    case GPPieceJob::Present: {
        CGPRect rect = *static_cast<CGPRect*>(record);
        if (flag)
            delete static_cast<CGPRect*>(record);
        Flush(&rect, true);
        break;
    }
    case GPPieceJob::Save:
        SavePixels(*static_cast<GPPixelSaveRecord*>(record));
        break;
    case GPPieceJob::Restore:
        RestorePixels(static_cast<GPPixelSaveRecord*>(record), area);
        break;
    case GPPieceJob::Batch:
        RunBatch(record);
        break;
    default:
        QXV_WARN("unknown piece job %d; its record is left alone", kind);
        break;
    }
}

bool CQXVSurfaceGDIBase::HasSavedPixels(const GPPixelSaveRecord& record)
{
    const CGPRect& r = record.clamped;
    return record.saved != nullptr && r.left < r.right && r.top < r.bottom &&
           record.savedCount == static_cast<size_t>(r.right - r.left) * static_cast<size_t>(r.bottom - r.top);
}

void CQXVSurfaceGDIBase::SavePixels(GPPixelSaveRecord& record)
{
    record.saved.reset();
    record.savedCount = 0;
    record.clamped.SetEmpty();
    if (m_drawer == nullptr ||
        !Overlap(record.area, CGPRect(0, 0, m_drawer->GetWidth(), m_drawer->GetHeight()), record.clamped))
        return;
    size_t count = static_cast<size_t>(record.clamped.right - record.clamped.left) *
                   static_cast<size_t>(record.clamped.bottom - record.clamped.top);
    record.saved.reset(new (std::nothrow) uint32_t[count]);
    if (record.saved == nullptr)
        return;
    record.savedCount = count;
    m_drawer->CopyPixels(record.saved.get(), record.clamped);
}

// See note [piece jobs]. The record is freed in every case.
void CQXVSurfaceGDIBase::RestorePixels(GPPixelSaveRecord* record, CGPRect* area)
{
    std::unique_ptr<GPPixelSaveRecord> owned(record);
    if (!record->valid || m_drawer == nullptr || record->skip || !HasSavedPixels(*record))
        return;
    CGPRect overlap;
    std::unique_ptr<uint32_t[]> aside;
    GPPixelSaveRecord* linked = record->linked;
    if (linked != nullptr && HasSavedPixels(*linked) && Overlap(record->clamped, linked->clamped, overlap)) {
        aside.reset(new (std::nothrow) uint32_t[static_cast<size_t>(overlap.right - overlap.left) *
                                                static_cast<size_t>(overlap.bottom - overlap.top)]);
        if (aside != nullptr) {
            m_drawer->CopyPixels(aside.get(), overlap);
            HandOverOverlap(*record, *linked);
        }
    }
    m_drawer->PutPixels(record->saved.get(), record->clamped, 0);
    if (aside != nullptr)
        m_drawer->PutPixels(aside.get(), overlap, 0);
    if (area == nullptr) {
        Flush(&record->area, true);
    } else if (area->IsEmpty()) {
        *area = record->area;
    } else {
        area->Union(record->area);
    }
}

void CQXVSurfaceGDIBase::HandOverOverlap(const GPPixelSaveRecord& record, GPPixelSaveRecord& linked)
{
    CGPRect overlap;
    if (Overlap(record.clamped, linked.clamped, overlap))
        CopyArea(record.saved.get(), record.clamped, linked.saved.get(), linked.clamped, overlap);
}

void CQXVSurfaceGDIBase::RunBatch(void* record)
{
    std::unique_ptr<GPPieceBatch> batch(static_cast<GPPieceBatch*>(record));
    for (const GPPieceBatch::Entry& entry : batch->entries)
        RunPieceJob(entry.kind, entry.record, &batch->area, true);
    if (!batch->area.IsEmpty())
        Flush(&batch->area, true);
}
