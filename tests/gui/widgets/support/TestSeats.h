#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GP/IGPWidgetEventer.h"
#include "common/object/CLQObjectImpl.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/support/TestWidgets.h"

// Seats, layouts and widgets for the seat tests.

// What the seats told a recording widget, in order, as "name(arguments)".
using SeatLog = std::vector<std::string>;

// A leaf widget that records the notifications seats send it. Its OnSeatClamp doubles the
// value when told to; a kind-6 one stands for an external seat and records the widgets
// handed to it.
class RecordingWidget : public ::TestWidget
{
public:
    explicit RecordingWidget(int kind = 0) : ::TestWidget(kind) {}

    IQXVObject* Clone(uint32_t) override { return new RecordingWidget(*this); }
    void OnSeatModeChanged(bool horizontal, uint8_t oldMode, int32_t oldValue, uint8_t newMode,
                           int32_t newValue) override;
    void OnSeatMinChanged(uint8_t axis, int32_t oldValue, int32_t newValue) override;
    void OnSeatMaxChanged(uint8_t axis, int32_t oldValue, int32_t newValue) override;
    void OnStateChanged(uint32_t code, uint32_t a, uint32_t b) override;
    void OnSeatClamp(int32_t* value, uint8_t axis, bool flag) override;
    void SetWrappedWidget(IGPWidgetImpl* widget) override;
    void ResetSeatSizes(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) override;
    void GetCachedSize(int32_t* width, int32_t* height, bool) override
    {
        *width = m_cached[0];
        *height = m_cached[1];
    }
    void SetCachedSize(int32_t width, int32_t height, bool) override
    {
        m_cached[0] = width;
        m_cached[1] = height;
    }
    bool TestWidget(uint32_t value) override { return value == m_foldKind; }
    void AdjustDisplay(uint8_t* display) override
    {
        if (m_displayAdjust != 0)
            *display = m_displayAdjust;
    }

    SeatLog m_log;
    bool m_doublesClamp = false;
    int32_t m_cached[2] = {0, 0};
    uint32_t m_foldKind = 0;
    uint8_t m_displayAdjust = 0;

protected:
    RecordingWidget(RecordingWidget& source) : ::TestWidget(source) {}
};

// A seat that records the requests that climbed through it, with the request's fields as
// they were when it came back from the owner.
class RecordingSeat final : public IGPWidgetSeatImpl
{
public:
    struct Bubbled
    {
        uint8_t code;
        CGPRect rect;
        CGPPoint point;
        uint8_t value;
    };

    RecordingSeat(IGPWidget2* owner, uint32_t count) : IGPWidgetSeatImpl(owner, count) {}

    void OnBubbled(uint8_t code, CWidgetRequest* request) override;

    std::vector<Bubbled> m_bubbled;
};

// A snapshot iterator over the widgets of the seats that hold one.
IQXVObjectIterator* NewSeatedWidgetIterator(const std::vector<RefPtr<IGPWidgetSeatImpl>>& seats);

// A layout that owns recording seats in a vector, each holding one reference, and answers the
// owner hooks: its seat count, its shared setting, its direction and its inherited
// adjuster. Removing a seat detaches its child, clears the seat and releases it.
class TestLayout : public ::TestWidget
{
public:
    explicit TestLayout(int kind = 0) : ::TestWidget(kind) {}

    IQXVObject* Clone(uint32_t) override { return new TestLayout(*this); }
    // A new seat at the end with the widget (may be null) seated.
    RecordingSeat* AddSeat(IGPWidgetImpl* widget = nullptr);
    // Keeps a seat made elsewhere (one reference taken).
    void Keep(IGPWidgetSeatImpl* seat) { m_seats.emplace_back(seat); }
    IGPWidgetSeatImpl* InsertChild(IGPWidgetImpl* widget, bool) override { return AddSeat(widget); }
    void RemoveSeat(IGPWidgetSeatImpl* seat) override;
    bool IsContainer() override { return true; }
    int32_t GetSeatCount() override { return static_cast<int32_t>(m_seats.size()); }
    IQXVObjectIterator* NewChildIterator(uint32_t) override;
    CSeatsArrangeSetting* GetArrangeSetting(IGPWidgetSeatImpl*) override { return m_setting.get(); }
    uint8_t GetOwnDirection() override { return m_direction; }
    IQXVObject* GetInheritedAdjuster() override { return m_adjuster; }
    void NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value) override
    {
        m_notices.push_back(code);
        ::TestWidget::NotifyParent(code, record, detail, value);
    }
    void AddRef() override
    {
        ++m_addRefs;
        ::TestWidget::AddRef();
    }

    std::vector<RefPtr<IGPWidgetSeatImpl>> m_seats;
    std::unique_ptr<CSeatsArrangeSetting> m_setting;
    uint8_t m_direction = 6;
    IQXVObject* m_adjuster = nullptr; // borrowed
    std::vector<uint32_t> m_notices;
    int m_addRefs = 0;

protected:
    TestLayout(TestLayout& source) : ::TestWidget(source) {}
    ~TestLayout() override;
};

// A counted object that is also an event subscriber, as the seats' "sizechanged" call
// takes it; it logs its events.
class ObjectEventer final : public CLQObjectImpl<IQXVObject>, public IGPWidgetEventer
{
public:
    ObjectEventer(uint64_t id, bool handles) : m_id(id), m_handles(handles) {}

    void AddRef() override { ++m_count; }
    int Release() override { return --m_count; }
    uint64_t GetId() override { return m_id; }
    bool OnEvent(IGPWidget2*, uint32_t code, IBDPropBag*, IQXVObject**) override
    {
        m_codes.push_back(code);
        return m_handles;
    }

    int m_count = 1;
    uint64_t m_id;
    bool m_handles;
    std::vector<uint32_t> m_codes;
};
