#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gui/widgets/layouters/TextLayoutRecord.h"

class CGPRect;
class IGPWidgetSeatImpl;
class IQXVObject;
struct ArrangeContext;

// Stands in for the rich-text engine under the text layouters: it records every engine
// operation the layouters call, one line each, answers a set measured size, and iterates the
// embedded seats it was given, each with the arrangement it belongs to.
class RecordingTextEngine
{
public:
    RecordingTextEngine() = default;
    RecordingTextEngine(bool edit, uintptr_t first, uintptr_t second) : m_edit(edit), m_values{first, second}
    {
    }
    virtual ~RecordingTextEngine() = default;

    void MeasureLayout(const TextLayoutRequest& request, int32_t* width, int32_t* height);
    void LayoutInto(const TextLayoutRequest& request, int32_t width, int32_t height);
    void RefreshState(bool relayout);
    virtual void Clear();
    bool IsFrozen() const { return m_frozen; }
    IGPWidgetSeatImpl* GetFirstSeat();
    IGPWidgetSeatImpl* GetNextSeat(IGPWidgetSeatImpl* seat);
    bool IsSeatOfContext(IGPWidgetSeatImpl* seat, ArrangeContext* context);
    virtual IQXVObject* GetOwnerControl() { return nullptr; }
    void SetSingleLine(bool singleLine);
    // The edit notifications, which an editing layouter answers.
    virtual bool OnTextWillChange() { return true; }
    virtual void OnTextChanged() {}
    virtual void OnCaretRect(const char*, const CGPRect*) {}
    virtual void OnScroll(bool, int32_t, int32_t) {}
    virtual void OnShowCaret(bool) {}

    bool m_edit = false;
    uintptr_t m_values[2] = {0, 0};
    bool m_frozen = false;
    int32_t m_measured[2] = {0, 0};
    std::vector<std::pair<IGPWidgetSeatImpl*, ArrangeContext*>> m_seats;
    // When set, measuring notes whether the record's re-layout flag is up.
    const TextLayoutRecord* m_watched = nullptr;
    std::vector<std::string> m_log;
};
