#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "GP/WidgetStateRecord.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// Widgets for the arrangement tests: leaves with a fixed content size, and a column and a
// row that keep their seats in a vector and place them through the context's recorders.

// What ran, in order: "<name>.h" and "<name>.v" for pass entries, "<name>.measure" for a
// content measure, "<name>.hook" for a layout hook (with "+" in its second run).
using PassLog = std::vector<std::string>;

// A leaf whose content is a fixed size, scalable unless told otherwise.
class FixedLeaf : public CLQWidgetRect
{
public:
    FixedLeaf(PassLog* log, std::string name, int32_t width, int32_t height)
        : CLQWidgetRect(1), m_log(log), m_name(std::move(name)), m_size{width, height}
    {
    }

    IQXVObject* Clone(uint32_t) override { return new FixedLeaf(*this); }
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext*) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext*) override;

    void Log(const char* what);

    PassLog* m_log; // borrowed, may be null
    std::string m_name;
    int32_t m_size[2];
    bool m_scalable = true;
    int32_t m_hookAnswer[2] = {0, 0};
    // What the context held while the hooks ran.
    CGPRect m_content;
    int32_t m_measuredInHook[2] = {0, 0};
    uint32_t m_optionsInHook = 0;
    WidgetStateRecord m_stateInEntry;

protected:
    FixedLeaf(FixedLeaf& source)
        : CLQWidgetRect(source, 1), m_log(source.m_log),
          m_name(source.m_name), m_size{source.m_size[0], source.m_size[1]}
    {
    }
};

// A leaf that reports hover counts to its parent's pair from its vertical hook, may handle
// hover changes, and records the hover changes it was told of and the requests it sent.
class HoverLeaf final : public FixedLeaf
{
public:
    HoverLeaf() : FixedLeaf(nullptr, "hover", 0, 0) {}

    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override
    {
        if (context->hoverCounters != nullptr) {
            context->hoverCounters[0] += m_report[0];
            context->hoverCounters[1] += m_report[1];
        }
        return FixedLeaf::OnVertArrange(content, context, parent);
    }
    void OnHoverChanged(CWidgetHoverNode*, uint32_t oldValue, uint32_t newValue, int32_t* handled) override
    {
        m_changes.push_back({oldValue, newValue});
        *handled = m_handles;
    }
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override
    {
        m_requests.push_back(code);
        FixedLeaf::BubbleRequest(code, request);
    }

    int32_t m_report[2] = {0, 0};
    int32_t m_handles = 0;
    std::vector<uint8_t> m_requests;
    std::vector<std::pair<uint32_t, uint32_t>> m_changes;
};

class TestLine;

// A seat of a test line: it answers the next seat of its line, a settable accumulate mode
// and a settable position.
class LineSeat final : public IGPWidgetSeatImpl
{
public:
    LineSeat(TestLine* line, uint32_t count);

    IGPWidgetSeatImpl* GetNextSeat(bool) override;
    uint8_t GetAccumulateMode() override { return m_accumulate; }
    int32_t GetPosition() override { return m_position; }
    void SetPosition(int32_t position) override { m_position = position; }

    uint8_t m_accumulate = 0;
    int32_t m_position = 0;

private:
    TestLine* m_line; // the owner
};

// A column (vertical) or row: along its direction it places the seats that take part one
// after another at their extents (PlaceNext); across it gives each the whole content
// length. Each hook runs the seats' passes and answers the length used.
class TestLine : public FixedLeaf
{
public:
    TestLine(PassLog* log, std::string name, bool vertical)
        : FixedLeaf(log, std::move(name), 0, 0), m_vertical(vertical)
    {
    }

    IQXVObject* Clone(uint32_t) override { return nullptr; }
    bool IsContainer() override { return true; }
    int32_t GetSeatCount() override { return static_cast<int32_t>(m_seats.size()); }
    IGPWidgetSeatImpl* InsertChild(IGPWidgetImpl* widget, bool) override { return Add(widget); }
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext*) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext*) override;

    // A new seat at the end with the widget (may be null) seated.
    LineSeat* Add(IGPWidgetImpl* widget);
    IGPWidgetSeatImpl* After(IGPWidgetSeatImpl* seat);

    std::vector<RefPtr<LineSeat>> m_seats;
    bool m_vertical;
    // The hook leaves one repeat request on every run.
    bool m_forcesRepeat = false;
    // The seats each hook run passed, as "<hook>:<seat indexes>".
    std::vector<std::string> m_runs;

protected:
    ~TestLine() override;

private:
    int32_t Arrange(const CGPRect* content, ArrangeContext* context, bool vertical);
};

// A seat's rectangle in its owner.
CGPRect RectOf(IGPWidgetSeatImpl* seat);
