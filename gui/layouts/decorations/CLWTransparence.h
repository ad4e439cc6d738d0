#pragma once

#include <cstdint>

#include "common/graphics/CGPRectList.h"
#include "common/graphics/CGPTransparence.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"

// Options of a transparence decoration.
inline constexpr uint8_t kTransparenceHole = 0x01;
inline constexpr uint8_t kTransparenceEnvelopHole = 0x02;
inline constexpr uint8_t kTransparenceFull = 0x04; // the layer fully opaque, not the region

// A behaviour that draws its inner widget through an alpha layer of its transparency,
// over the widget rectangle, see note [transparence draw] in CLWTransparence.cpp. Made
// with options 6 and uniform alpha 255. Counted as the widget base; user-interface thread
// only.
class CLWTransparence : public CLQWidgetIncarnate
{
public:
    // inner: the embodied widget (referenced; may be null, then a draw does nothing).
    CLWTransparence(IGPWidgetImpl* inner, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t) override;

    // IGPWidgetImpl
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    // A redraw from inside names the transparence, with its whole rectangle: what shows
    // through the layer depends on all of it.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;

    // Copies the list and clears the full option.
    void SetRegion(const CGPRectList& region);
    // The layer covers the whole widget again; the list is kept for a later region.
    void SetFull() { m_options |= kTransparenceFull; }
    void SetHole(bool on);
    void SetEnvelopHole(bool on);
    uint8_t GetOptions() const { return m_options; }
    CGPTransparence& GetTransparence() { return m_transparence; }

protected:
    CLWTransparence(CLWTransparence& source, uint32_t initialCount);
    ~CLWTransparence() override = default;

private:
    bool BeginLayer(IGPSurface* surface, const CGPRect& rect);

    uint8_t m_options = kTransparenceEnvelopHole | kTransparenceFull;
    CGPTransparence m_transparence;
    CGPRectList m_region;
};
