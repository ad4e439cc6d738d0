#pragma once

#include <cstdint>
#include <vector>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// A seat whose drawing is deferred until after its siblings (a floating seat, layer state
// 2). A direct entry lets the seat draw in the context as it stands then; an entry with
// saved rectangles puts back the context rectangle and the seat's place in the window
// that it had when the seat was deferred. The seat is held while it waits.
class CHelperDrawFloating
{
public:
    CHelperDrawFloating(IGPWidgetSeatImpl* seat, uint8_t drawFlag);
    // contextRect: the context's rectangle; seatRect: the seat's rectangle in window
    // coordinates, both as they were when the seat was deferred.
    CHelperDrawFloating(IGPWidgetSeatImpl* seat, uint8_t drawFlag, const CGPRect& clip,
                        const CGPRect& contextRect, const CGPRect& seatRect);

    // The seat's Draw with the entry's flag (and, with saved rectangles, its clip); the
    // context's fields are put back afterwards.
    bool Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context);

    bool IsDirect() const { return m_direct != 0; }
    uint8_t GetDrawFlag() const { return m_drawFlag; }
    IGPWidgetSeatImpl* GetSeat() const { return m_seat.Get(); }

private:
    uint8_t m_direct;
    uint8_t m_drawFlag;
    CGPRect m_clip;
    CGPRect m_rects[2]; // the context rectangle, the seat's rectangle in the window
    RefPtr<IGPWidgetSeatImpl> m_seat;
};

// The entries deferred during one draw pass, in the order they came; the draw context's
// floating handler. Drawing an entry happens with no handler in the context, so the seat
// draws then instead of being deferred again.
class CHelperDrawFloatingList
{
public:
    void Add(const CHelperDrawFloating& entry) { m_entries.push_back(entry); }
    int32_t GetCount() const { return static_cast<int32_t>(m_entries.size()); }
    void Clear() { m_entries.clear(); }

    // Every entry in order.
    void DrawEntries(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context);
    // Every entry in order, each with the areas of the later direct entries of flag 0
    // added to the context's layer region while it draws; the region is put back after
    // each entry.
    void DrawEntriesWithLayerAreas(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context);
    // The direct entries of flag 0 from the index on let their layer seats add their areas
    // to the context's layer region.
    void AddLayerAreas(int32_t from, const CGPRect* clip, WidgetDrawContext* context);

private:
    std::vector<CHelperDrawFloating> m_entries;
};
