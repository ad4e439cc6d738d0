#pragma once

#include <cstdint>
#include <vector>

#include "GP/IGPWidgetDragger.h"
#include "QUI/IQuiDraggerCallback.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

class IGPWidgetImpl;

// The widget-side drag callback of the public controls that carry an application's
// IQuiDraggerCallback (the dragger control, the menu): each widget call goes to one
// callback operation, with the defaults of note [dragger forwarding] without callback.
// Holds the callback with a reference; counted (count 1 when made); user-interface thread
// only.
class CQuiCallbackDraggerImpl final
    : public CLQRefCountImpl<CQuiCallbackDraggerImpl, CLQObjectImpl<IGPWidgetDragger>>
{
public:
    CQuiCallbackDraggerImpl() = default;

    // Takes a reference on the new callback and releases the previous one.
    void SetCallback(IQuiDraggerCallback* callback) { m_callback = callback; }
    IQuiDraggerCallback* GetCallback() const { return m_callback.Get(); }

    // IGPWidgetDragger
    void FillDragData(uint32_t id, IBDDragData* data, uint32_t* allowedEffects) override;
    int GetDragImage(IGPWindow* window, IGPBitmap** image, bool* owned) override;
    uint8_t GetStyleForPress(const CGPRect* rect, const CGPPoint* point, const CGPPoint* origin) override;
    uint8_t GetSizeTypeAt(const CGPRect* rect, const CGPPoint* point, const CGPPoint* origin) override;
    // The widgets of the controls a drag carries, in the callback's order (a control without
    // widget gives null), kept until the next call; none without callback or for a count of
    // 0 or less.
    IGPWidgetImpl* const* GetDraggedWidgets(int32_t* count) override;
    // The callback's result for the point, with the widget of the control it names (null
    // for none); 0 and null without callback.
    int32_t GetWidgetAt(const CGPPoint* point, IGPWidgetImpl** widget) override;
    uint8_t GetThreshold(uint8_t style) override;
    void OnDropped(uint32_t id) override;
    void OnCancelled(uint32_t id) override;
    void OnDragEnded(uint32_t id) override;

private:
    friend class CLQRefCountImpl<CQuiCallbackDraggerImpl, CLQObjectImpl<IGPWidgetDragger>>;
    ~CQuiCallbackDraggerImpl() = default;

    int m_count = 1;
    RefPtr<IQuiDraggerCallback> m_callback;
    // The last answer of GetDraggedWidgets, borrowed widgets.
    std::vector<IGPWidgetImpl*> m_dragged;
};
