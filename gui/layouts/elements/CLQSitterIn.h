#pragma once

#include <cstdint>

#include "gui/painting/overlays/IGPSitterInImpl.h"
#include "gui/widgets/core/CLQWidgetRect.h"

// Widget option bit of a sitter-in: its last draw was a full one (children mode 0), so a
// new recording asks for its redraw.
inline constexpr uint16_t kSitterInFullDraw = 0x0040;

// A leaf that shows what sitters recorded into its own recorder part, scaled into its
// rectangle: see note [sitter-in replay] in CLQSitterIn.cpp. The recorder part is what the
// public control hands to sitters; it shares the widget's count, so a sitter's reference
// keeps the whole widget alive. Made with one reference; user-interface thread only.
class CLQSitterIn final : public CLQWidgetRect, public IGPSitterInImpl
{
public:
    CLQSitterIn();

    // One count for the widget and its recorder part.
    void AddRef() override { CLQWidgetRect::AddRef(); }
    int Release() override { return CLQWidgetRect::Release(); }

    // IQXVObject
    // A widget with the same options and an empty recorder.
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // IGPSitterIn
    // Ends the recording; after a full draw the widget joins the redraw batch of the
    // context's window, so that the new recording is shown.
    void EndRecord(IGPSurface* surface, intptr_t key, WidgetDrawContext* context) override;

    IGPSitterIn* GetRecorder() { return this; }

private:
    CLQSitterIn(CLQSitterIn& source, uint32_t initialCount);
    ~CLQSitterIn() override = default;

    // Replays every recording with the bounds B mapped onto the content rectangle.
    void ReplayInto(IGPSurface* surface, const CGPRect& content);
};
