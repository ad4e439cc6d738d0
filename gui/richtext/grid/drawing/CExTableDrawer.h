#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"

class CExTable;
class IGPSurface;

// What a grid widget puts under "o" in its painter's parameter bag: the grid painter calls
// it back by name with itself and the paint context, and the drawer runs a draw pass ("drag",
// in any case: the drag feedback) into its rectangle. The grid and the surface are borrowed
// and must outlive the drawer's use.
class CExTableDrawer final : public CLQObjectImpl<IQXVObject>
{
public:
    CExTableDrawer(CExTable* grid, IGPSurface* surface, const CGPRect& rect, uint32_t initialCount);

    void AddRef() override { m_count.AddRef(); }
    int Release() override;
    // painter: the grid painter (an IGPPainterExTable); argument: its PainterContext*.
    // Answers 0.
    int Call(const char* name, IBDValueList* values, IBDValue* result, IQXVObject* painter,
             uintptr_t argument) override;

private:
    ~CExTableDrawer() = default;

    CLQRefCount m_count;
    CExTable* m_grid;
    IGPSurface* m_surface;
    CGPRect m_rect;
};
