#pragma once

#include <cstdint>

#include "GP/WidgetStateRecord.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

// Agent modes.
inline constexpr uint8_t kDrawAgentNone = 0;
inline constexpr uint8_t kDrawAgentPainter = 1; // draws through the widget's painter

// Draws on behalf of a bag of painter parameters: a dragger or a layout makes one to have
// a painter draw a shape in a widget's style without a widget of its own. With a drawer the
// drawer paints; else in mode 1 the widget's painter paints with the agent's own state
// record; any other mode draws nothing.
//
// The widget, the drawer and the owner are borrowed: whoever makes the agent keeps them
// alive while it draws. The bag is held with one reference. Counted as the widget base
// (count 1 when made); user-interface thread only.
class CLQDrawAgent final : public IGPWidgetImpl
{
public:
    // widget: the widget the agent draws as (may be null); params: referenced, may be null.
    CLQDrawAgent(IGPWidgetImpl* widget, IBDPropBag* params, uint8_t mode);

    // IGPWidget2
    const char* GetName() override { return "draw.agent"; }
    // The owner's window, null without an owner.
    IGPWindow* GetGPWindow() override;
    // See note [draw agent] in CLQDrawAgent.cpp; always true.
    bool DrawInRect(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    uint8_t GetMode() const { return m_mode; }
    void SetMode(uint8_t mode) { m_mode = mode; }
    // drawer: a painter that draws instead of the widget's (borrowed), or null.
    void SetDrawer(IGPPainter* drawer) { m_drawer = drawer; }
    // owner: the widget whose window the agent answers (borrowed), or null.
    void SetOwner(IGPWidget2* owner) { m_owner = owner; }
    // Copies the state record whole and holds the new bag (the old one is released).
    void SetState(const WidgetStateRecord& state, IBDPropBag* params);
    IBDPropBag* GetParams() const { return m_params.Get(); }

private:
    ~CLQDrawAgent() override = default;

    // The widget draws through its painter with the agent's state record and bag.
    void DrawThroughPainter(IGPSurface* surface, const CGPRect* rect);

    uint8_t m_mode;
    IGPWidgetImpl* m_widget;        // not counted
    IGPPainter* m_drawer = nullptr; // not counted
    IGPWidget2* m_owner = nullptr;  // not counted
    RefPtr<IBDPropBag> m_params;    // one reference, or null
    WidgetStateRecord m_state;      // handed to the painter as the state
};
