#pragma once

#include <cstdint>
#include <vector>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

class CExTable;
class CExTableElem;
class CExTableOpenshut;
class IGPPainterExTable;
class IGPSurface;

// One axis's walk through its elements in index order during a draw pass: which elements
// closed groups hide, the indentation of nested groups and the connector lines between
// group buttons. See note [group walk].
class CExTableLayoutState
{
public:
    // The painter (may be null: nothing is drawn) and the surface are borrowed for the walk.
    // With measureWidgets the grid's host is asked for the size of button widgets.
    CExTableLayoutState(CExTable* grid, bool rows, IGPPainterExTable* painter, IGPSurface* surface,
                        bool measureWidgets);

    // Runs the element's hook (null: an index without element) and answers whether the
    // element is shown. A group end mark answers false and takes no space.
    bool Step(const CExTableElem* element);

    // Where indentation steps are drawn: the cell area's left and the current row's bottom
    // (rows), or the cell area's top and the current column's right (columns).
    void SetReference(const CGPPoint& point) { m_reference = point; }
    // Steps are drawn only where they meet the clip (borrowed; null: everywhere).
    void SetClip(const CGPRect* clip) { m_clip = clip; }
    int32_t GetIndent() const { return m_indent; }
    int32_t GetDepth() const { return m_depth; }
    // The innermost open group's button; null outside any group.
    CExTableOpenshut* GetHead() const { return m_stack.empty() ? nullptr : m_stack.back(); }
    // The group around the innermost one; null when there is none.
    CExTableOpenshut* GetOuterHead() const
    {
        return m_stack.size() < 2 ? nullptr : m_stack[m_stack.size() - 2];
    }
    int32_t GetButtonWidth() const { return m_buttonWidth; }
    int32_t GetButtonHeight() const { return m_buttonHeight; }
    // The bottom-centre of the last ended group's button whose connector was pending.
    bool HasPendingConnector() const { return m_connectorPending; }
    const CGPPoint& GetConnectorStart() const { return m_connectorStart; }

private:
    void PushGroup(CExTableOpenshut* button);
    void PopGroup();

    CExTable* m_grid;
    bool m_rows;
    IGPPainterExTable* m_painter;
    IGPSurface* m_surface;
    bool m_measureWidgets;
    CGPPoint m_reference;
    const CGPRect* m_clip = nullptr;
    int32_t m_buttonWidth = 0;
    int32_t m_buttonHeight = 0;
    CGPPoint m_connectorStart;
    bool m_connectorPending = false;
    int32_t m_depth = 0;  // closed groups around the current element
    int32_t m_indent = 0; // pixels
    bool m_visible = true;
    std::vector<CExTableOpenshut*> m_stack; // borrowed from the heads, which outlive the walk
};
