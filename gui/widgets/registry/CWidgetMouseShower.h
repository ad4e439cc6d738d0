#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/containers/CLQBinaryArrayT.h"
#include "gui/widgets/registry/CWidgetKeyedNodes.h"

class CLQWidgetRect;

// Bits of a hover node's flags.
inline constexpr uint8_t kHoverOver = 0x01;    // the pointer is over the widget
inline constexpr uint8_t kHoverTouched = 0x02; // touched by the current input

// One tracked widget.
struct CWidgetHoverNode
{
    CLQWidgetRect* widget = nullptr; // not counted: the widget removes itself when destroyed
    // The highest hover level seen with pointer input: 1 redraw, 2 re-arrange.
    int8_t level = 0;
    uint8_t flags = 0;
};

// The hover registry: the hover-tracked widgets, and those touched by pointer input since
// the last end of input. Entering and leaving a tracked widget turns into a deferred
// redraw (level 1) or a re-arrangement (level 2); see note [hover] in the .cpp.
// User-interface thread only.
class CWidgetMouseShower
{
public:
    CWidgetMouseShower() = default;
    CWidgetMouseShower(const CWidgetMouseShower&) = delete;
    CWidgetMouseShower& operator=(const CWidgetMouseShower&) = delete;

    // A new node unless the widget is tracked already; false for null or when memory runs
    // out.
    bool Add(CLQWidgetRect* widget);
    // Takes the widget's node out of both lists and frees it.
    void Remove(const IGPWidgetImpl* widget);
    CWidgetHoverNode* Find(const IGPWidgetImpl* widget) const;
    // For a tracked widget *hover takes its pointer-over bit; otherwise it is left alone.
    // Answers the byte's old value.
    uint8_t GetHoverState(const IGPWidgetImpl* widget, uint8_t* hover) const;
    // Pointer input reached the widget with its hover level; 1 when its hover state
    // changed, 0 otherwise (and for an untracked widget).
    uint8_t OnPointer(CLQWidgetRect* widget, CWidgetInputEvent* event, uint8_t level);
    // The input is routed: every touched widget that the input did not reach any more
    // leaves its hover state.
    void EndInput();
    // 1 when the node's pointer-over bit changed to on, 0 when it already was.
    uint8_t SetHover(CWidgetHoverNode* node, bool on, uint8_t level);

    int32_t GetTrackedCount() const { return m_tracked.GetCount(); }
    int32_t GetTouchedCount() const { return m_touched.GetCount(); }

private:
    static int CompareNodes(CWidgetHoverNode* const* key, CWidgetHoverNode* const* element);
    void Untouch(CWidgetHoverNode* node);

    CWidgetKeyedNodes<CWidgetHoverNode> m_tracked;
    // Sorted by the widget's address; the nodes belong to m_tracked.
    CLQBinaryArrayT<CWidgetHoverNode*> m_touched{CompareNodes};
};
