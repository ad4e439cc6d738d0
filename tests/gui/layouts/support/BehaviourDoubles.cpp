/*
 * Implements the helpers that behaviour tests use to drive a window root and to record what
 * reaches subscribers and leaves. A test seats its widgets in the top box, calls Start to bind,
 * arrange and draw the root, and then sends pointer input through it. Events and calls are kept as
 * plain values or strings that can be compared afterwards.
 */
#include "gui/layouts/support/BehaviourDoubles.h"

#include "common/object/MakeRef.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/root/CRootInputEvent.h"

namespace {

const CGPRect kBehaviourWindow{0, 0, 300, 200};

} // namespace

bool HearingEventer::OnEvent(IGPWidget2* sender, uint32_t code, IBDPropBag* params, IQXVObject**)
{
    // The entry is stored before the callback runs, so events raised from inside it come later in
    // the list. The held reference keeps the bag readable after the event is over.
    m_heard.push_back({code, sender, RefPtr<IBDPropBag>(params)});
    if (m_onEvent)
        m_onEvent(code, params);
    return false;
}

std::vector<uint32_t> HearingEventer::Codes() const
{
    std::vector<uint32_t> codes;
    for (const HeardEvent& heard : m_heard)
        codes.push_back(heard.code);
    return codes;
}

std::string BagPoint(IBDPropBag* bag, const char* name)
{
    CGPPoint point;
    // A missing bag and a missing entry give the same "-", so a test cannot tell them apart by the
    // text.
    if (bag == nullptr || !bag->GetPoint(name, point))
        return "-";
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

std::string BagRect(IBDPropBag* bag, const char* name)
{
    CGPRect rect;
    if (bag == nullptr || !bag->GetRect(name, rect))
        return "-";
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) +
           "," + std::to_string(rect.bottom);
}

void BehaviourRootTest::SetUp()
{
    top = MakeRef<RootBox>(nullptr, "top");
    tooltip = MakeRef<TestWidget>();
    root = RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(top.Get(), tooltip.Get(), nullptr));
}

void BehaviourRootTest::TearDown()
{
    // The root is closed and the box emptied while both are still held; only then are the
    // references released, and the base class cleans up last.
    if (root)
        root->Close();
    if (top)
        top->Clear();
    root = nullptr;
    top = nullptr;
    tooltip = nullptr;
    WidgetTest::TearDown();
}

IGPWidgetSeatImpl* BehaviourRootTest::Seat(IGPWidgetImpl* widget, const CGPRect& rect)
{
    return top->Add(widget, rect);
}

void BehaviourRootTest::Start()
{
    root->SetWindowObject(&windowObject);
    root->SetGPWindow(&window);
    // The root's context gets the supplier before the first arrange and draw, so both already run
    // with it.
    Context()->cursorSupplier = &supplier;
    root->Arrange(&window.m_surface, &kBehaviourWindow);
    root->Draw(&window.m_surface, &kBehaviourWindow);
}

bool BehaviourRootTest::Input(uint8_t kind, uint8_t detail, uint8_t second, CGPPoint point)
{
    CRootInputEvent record(kind, detail, second, 0x1234, 0);
    return root->OnInput(&window, &point, &record);
}

bool QuietLeaf::ScrollBy(float horizontal, float vertical, bool flag)
{
    // The casts cut off fractions, so 2.9 is logged as 2 and -0.5 as 0.
    m_scrolls.push_back(std::to_string(static_cast<int>(horizontal)) + "," +
                        std::to_string(static_cast<int>(vertical)) + (flag ? ",true" : ",false"));
    return true;
}

void QuietLeaf::SetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool flag)
{
    m_bound.push_back((button != nullptr ? "button," : "null,") + std::to_string(argument) + "," +
                      std::to_string(value) + (flag ? ",true" : ",false"));
}

void QuietLeaf::GetBoundValue(IGPWidgetImpl*, uint32_t, int32_t* value)
{
    // Without an answer the caller's value stays as it was, so a test can see whether a default
    // survives.
    if (m_answersValue && value != nullptr)
        *value = m_value;
}

void QuietLeaf::IsBoundHidden(IGPWidgetImpl*, uint32_t, int32_t, bool* hidden)
{
    // Unlike GetBoundValue this writes whenever there is a target, so false is an answer too.
    if (hidden != nullptr)
        *hidden = m_hides;
}
