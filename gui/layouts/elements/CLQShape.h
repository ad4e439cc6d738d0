#pragma once

#include <cstdint>
#include <new>

#include "GP/IGPShapeLimnerObserver.h"
#include "GP/IGPSurface.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/core/WidgetTree.h"

// A leaf that shows a drawing recorded in its shape limner, sized from the drawing's
// extent or by its seat, and scaled per axis by its size mode:
//   mode  measures the axis by    draw scale on the axis
//   0     the drawing's extent    1
//   1     the drawing's extent    length / measured length when the widget got less than
//                                 a measured length of at least 1; else 1
//   2     0                       length / 100 (the drawing is laid out in percent)
//   3     0                       length / 2048
//   4+    0                       1
// A template over the limner, so that the widget library does not depend on the graph
// editor's limner. Limner offers: a default constructor giving one reference, AddRef/Release,
// Clear(), GetExtent(int32_t* width, int32_t* height), Replay(IGPSurface*, const CGPRect*
// origin, float sx, float sy), ResetVisits(), called after each measure and replay so
// that the next pass starts its visit counts afresh, and AddObserver/RemoveObserver of an
// IGPShapeLimnerObserver. The shape watches its limner: each change of the drawing, also
// after the shape is shown, measures and redraws it. Counted as the widget base;
// user-interface thread only.
template <typename Limner> class CLQShape : public CLQWidgetRect
{
public:
    explicit CLQShape(uint32_t initialCount)
        : CLQWidgetRect(initialCount), m_limner(RefPtr<Limner>::Adopt(new (std::nothrow) Limner))
    {
        if (m_limner)
            m_limner->AddObserver(&m_watch);
    }

    // Both outputs 0; the drawing's extent on each axis whose mode is below 2.
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        if (width != nullptr)
            *width = 0;
        if (height != nullptr)
            *height = 0;
        if ((m_sizeModes[0] >= 2 && m_sizeModes[1] >= 2) || !m_limner)
            return true;
        int32_t extent[2] = {0, 0};
        m_limner->GetExtent(&extent[0], &extent[1]);
        if (m_sizeModes[0] < 2 && width != nullptr)
            *width = extent[0];
        if (m_sizeModes[1] < 2 && height != nullptr)
            *height = extent[1];
        m_limner->ResetVisits();
        return true;
    }

    // The drawing is replayed into the rectangle, clipped to it, at the two scales.
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override
    {
        if (rect == nullptr || context == nullptr || TakeContentMode(context))
            return false;
        RefPtr<IGPWidgetImpl> protector(this);
        int32_t cached[2] = {-1, -1};
        GetCachedSize(&cached[0], &cached[1], false);
        const float scaleX = Scale(m_sizeModes[0], rect->Width(), cached[0]);
        const float scaleY = Scale(m_sizeModes[1], rect->Height(), cached[1]);
        GPClipToken* clip = PushSurfaceClip(surface, rect, true);
        if (m_limner && surface != nullptr)
            m_limner->Replay(surface, rect, scaleX, scaleY);
        if (clip != nullptr)
            surface->EndClip(clip);
        if (m_limner)
            m_limner->ResetVisits();
        return true;
    }

    // The limner's notice of a change: the shape is measured again and redrawn, as a
    // drawing of the same size would otherwise keep showing the old one.
    void OnLimnerChanged(Limner*)
    {
        (void)RequestArrange();
        Redraw(true);
    }

    // The horizontal (true) or vertical (false) mode.
    uint8_t GetSizeMode(bool horizontal) const { return m_sizeModes[horizontal ? 0 : 1]; }
    void SetSizeMode(bool horizontal, uint8_t mode) { m_sizeModes[horizontal ? 0 : 1] = mode; }
    // Borrowed; null only when memory ran out when the shape was made.
    Limner* GetLimner() const { return m_limner.Get(); }

    static float Scale(uint8_t mode, int32_t length, int32_t measured)
    {
        switch (mode) {
        case 1:
            return measured >= 1 && length < measured
                       ? static_cast<float>(length) / static_cast<float>(measured)
                       : 1.0f;
        case 2:
            return static_cast<float>(length) / 100.0f;
        case 3:
            return static_cast<float>(length) * 0.00048828125f;
        default:
            return 1.0f;
        }
    }

protected:
    // The drawing is emptied before the limner is let go: whoever else holds it keeps an
    // empty one.
    ~CLQShape() override
    {
        if (!m_limner)
            return;
        m_limner->RemoveObserver(&m_watch);
        m_limner->Clear();
    }

private:
    // The shape's observer part, registered with its limner for the shape's life.
    class Watch final : public IGPShapeLimnerObserver
    {
    public:
        explicit Watch(CLQShape* shape) : m_shape(shape) {}
        void OnLimnerChanged(IGPShapeLimner*) override { m_shape->OnLimnerChanged(m_shape->GetLimner()); }

    private:
        CLQShape* m_shape; // the owner
    };

    uint8_t m_sizeModes[2] = {0, 0}; // horizontal, vertical
    Watch m_watch{this};
    RefPtr<Limner> m_limner;
};
