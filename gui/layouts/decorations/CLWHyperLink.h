#pragma once

#include <cstdint>
#include <string>

#include "common/object/RefPtr.h"
#include "gui/layouts/behaviours/CLQMouser.h"
#include "gui/layouts/decorations/IGPHyperLinkHandler.h"

// Link kinds.
inline constexpr uint8_t kLinkDocument = 0; // a document, folder or address
inline constexpr uint8_t kLinkMail = 1;
inline constexpr uint8_t kLinkApplication = 3; // handled by the application only

// A mouse behaviour that opens its link text through the platform when the user clicks
// it, and shows whether the link was visited (state record byte 6 while it draws and
// arranges). Counted as the widget base; user-interface thread only.
class CLWHyperLink : public CLQMouser
{
public:
    explicit CLWHyperLink(uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t) override;

    // IGPWidgetImpl
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;

    // CLQMouser
    // See note [link click] in CLWHyperLink.cpp.
    bool OnClickAction(IGPWindow* window, CWidgetInputEvent* event, const CGPPoint* point) override;

    // Ignored when null or empty; the kind becomes 1 for a text beginning with "mailto:"
    // in any case, else 0.
    void SetLink(const char* text);
    // Copies the text (null as empty) and keeps the kind.
    void SetText(const char* text);
    const char* GetText() const { return m_text.c_str(); }
    // The low 7 bits.
    void SetKind(uint8_t kind);
    uint8_t GetKind() const { return m_linkByte & kLinkKindMask; }
    // Borrowed for the call; the link keeps a reference. Null removes it.
    void SetHandler(IGPHyperLinkHandler* handler) { m_handler = RefPtr<IGPHyperLinkHandler>(handler); }
    // Borrowed; null without one.
    IGPHyperLinkHandler* GetHandler() const { return m_handler.Get(); }
    // Answers the previous flag; on a change the inner widget is told (4, old, new) inside
    // an arrangement batch.
    bool SetVisited(bool visited);
    bool IsVisited() const { return (m_linkByte & kLinkVisited) != 0; }

protected:
    CLWHyperLink(CLWHyperLink& source, uint32_t initialCount);
    ~CLWHyperLink() override = default;

private:
    static constexpr uint8_t kLinkKindMask = 0x7F;
    static constexpr uint8_t kLinkVisited = 0x80;

    uint8_t m_linkByte = 0;
    std::string m_text;
    RefPtr<IGPHyperLinkHandler> m_handler;
};
