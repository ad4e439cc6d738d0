#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/richtext/grid/groups/CGPActionButtonExpand.h"

// The expand button of a grid group's head row or column, with what the draw pass leaves
// in it for hit tests and the connector lines.
class CExTableOpenshut final : public CGPActionButtonExpand
{
public:
    static constexpr int32_t kDefaultButtonSize = 15;

    // The widget, when not null, is kept with a reference and stands for the button.
    CExTableOpenshut(IGPWidget2* owner, IQXVObject* buttonWidget, uint8_t indent);

    void Toggle() { SetOpen(!IsOpen()); }

    uint8_t GetIndent() const { return m_indent; }
    IQXVObject* GetButtonWidget() const { return m_buttonWidget.Get(); }
    // On the surface, as the last draw pass placed it; empty before.
    const CGPRect& GetButtonRect() const { return m_buttonRect; }
    void SetButtonRect(const CGPRect& rect) { m_buttonRect = rect; }
    bool IsConnectorPending() const { return m_connectorPending != 0; }
    void SetConnectorPending(bool pending) { m_connectorPending = pending ? 1 : 0; }
    // Where the connector line continues from: the button's bottom, then each member row's
    // middle as the line reaches it.
    int32_t GetConnectorPosition() const { return m_connectorPosition; }
    void SetConnectorPosition(int32_t position) { m_connectorPosition = position; }

private:
    uint8_t m_indent;
    uint8_t m_connectorPending = 0;
    int32_t m_connectorPosition = 0;
    CGPRect m_buttonRect{0, 0, 0, 0};
    RefPtr<IQXVObject> m_buttonWidget;
};
