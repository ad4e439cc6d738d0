/*
 * Turns a painter's named callback into one drawing call on the grid. Grid, surface and rectangle
 * are fixed at construction, so repeated calls draw into the same place; the name, the painter and
 * its parameter bag come with each call. The draw info is a local, so it lasts only until that
 * call returns.
 */
#include "gui/richtext/grid/drawing/CExTableDrawer.h"

#include <cctype>

#include "GP/IGPPainterExTable.h"
#include "GP/PainterContext.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/drawing/CExTableDrawInfo.h"

namespace {

bool IsDragName(const char* name)
{
    static const char kDrag[] = "drag";
    if (name == nullptr)
        return false;
    // The fifth round compares the terminating zero, so "DRAG" matches while "dragged" fails at
    // index 4. A shorter name fails at its own terminator, before anything beyond it is read.
    for (int i = 0; i < 5; ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != kDrag[i])
            return false;
    }
    return true;
}

} // namespace

CExTableDrawer::CExTableDrawer(CExTable* grid, IGPSurface* surface, const CGPRect& rect,
                               uint32_t initialCount)
    : m_count(initialCount), m_grid(grid), m_surface(surface), m_rect(rect)
{
}

int CExTableDrawer::Release()
{
    const int count = m_count.Release();
    if (count == 0)
        delete this;
    return count;
}

// The grid painter passes itself; no other caller hands a painter here.
int CExTableDrawer::Call(const char* name, IBDValueList*, IBDValue*, IQXVObject* painter, uintptr_t argument)
{
    if (m_grid == nullptr || m_surface == nullptr || painter == nullptr)
        return 0;
    auto* gridPainter = static_cast<IGPPainterExTable*>(static_cast<IGPPainter*>(painter));
    const auto* context = reinterpret_cast<const PainterContext*>(argument);
    CExTableDrawInfo info;
    info.bag = context != nullptr ? context->params : nullptr;
    if (IsDragName(name))
        m_grid->DrawDragFeedback(m_surface, m_rect, gridPainter, &info);
    else
        m_grid->Draw(m_surface, m_rect, gridPainter, &info);
    return 0;
}
