/*
 * Test doubles and a fixture for focus handling in a tree of root, sash, box, focusers and leaves.
 * SetUp builds the root, sash and box; a test adds focusers, then calls Start, which binds the
 * window, arranges and draws, and only then sends input through Press and Key. The leaves write
 * down what reaches them and pass it on to their base class, while their events gather in one
 * shared listener that Heard turns into text.
 */
#include "gui/layouts/focus/FocusDoubles.h"

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/root/CRootInputEvent.h"

namespace {

const CGPRect kFocusWindow{0, 0, 300, 200};

} // namespace

void FocusBox::VisitChildren(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b,
                             uintptr_t c, uintptr_t d)
{
    // The loop runs over a copy that holds its own references, so a visitor that adds or removes
    // seats can neither upset the iteration nor free a seat still to come.
    for (const RefPtr<IGPWidgetSeatImpl>& seat : std::vector<RefPtr<IGPWidgetSeatImpl>>(m_seats)) {
        if (RefPtr<IGPWidgetImpl> child = seat->GetWidget())
            child->Visit(record, visitor, a, b, c, d);
    }
}

bool FocusLeaf::OnMouse(const CGPPoint* point, IGPWidgetImpl** slot, CWidgetInputEvent* event)
{
    m_sashMarks.push_back(event->throughSash);
    return RootLeaf::OnMouse(point, slot, event);
}

bool FocusLeaf::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    // An empty rectangle leaves the context's value as it came.
    if (!m_focusRect.IsEmpty())
        context->focusRect = m_focusRect;
    return RootLeaf::Draw(surface, context);
}

void FocusLeaf::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    // A pass without a state record adds no entry, so the list can be shorter than the number of
    // passes. Both axes append to the same list, in the order they are run.
    if (context->state != nullptr)
        m_passStates.push_back(std::to_string(context->state->focus) + "/" +
                               std::to_string(context->state->enabled));
    RootLeaf::DoHorzArrange(context, parent);
}

void FocusLeaf::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    if (context->state != nullptr)
        m_passStates.push_back(std::to_string(context->state->focus) + "/" +
                               std::to_string(context->state->enabled));
    RootLeaf::DoVertArrange(context, parent);
}

void RecordingFocuser::OnKeyValueChanged(uint8_t oldKey, uint8_t newKey)
{
    m_keyChanges.push_back(std::to_string(oldKey) + "->" + std::to_string(newKey));
    CLQFocuser::OnKeyValueChanged(oldKey, newKey);
}

void SashRootTest::SetUp()
{
    content = MakeRef<FocusBox>(&log, "content");
    sash = MakeRef<CLQSash>(content.Get(), 1u);
    sash->SetActive(true);
    tooltip = MakeRef<TestWidget>();
    root = RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(sash.Get(), tooltip.Get(), nullptr));
}

void SashRootTest::TearDown()
{
    // The listener is taken off first, so nothing fired while the root closes and the box empties
    // is recorded. The references are dropped only after that.
    for (const RefPtr<FocusLeaf>& leaf : leaves)
        leaf->RemoveEventer(&heard);
    if (root)
        root->Close();
    if (content)
        content->Clear();
    root = nullptr;
    sash = nullptr;
    content = nullptr;
    tooltip = nullptr;
    leaves.clear();
    WidgetTest::TearDown();
}

RefPtr<CLQFocuser> SashRootTest::AddFocuser(FocusBox* box, const std::string& name, const CGPRect& rect)
{
    RefPtr<FocusLeaf> leaf = MakeRef<FocusLeaf>(&log, name);
    leaf->AddEventer(&heard, 0, false);
    leaves.push_back(leaf);
    RefPtr<CLQFocuser> focuser = MakeRef<CLQFocuser>(leaf.Get(), 1u);
    box->Add(focuser.Get(), rect);
    return focuser;
}

void SashRootTest::Start()
{
    root->SetWindowObject(&windowObject);
    root->SetGPWindow(&window);
    root->Arrange(&window.m_surface, &kFocusWindow);
    root->Draw(&window.m_surface, &kFocusWindow);
}

bool SashRootTest::Press(CGPPoint point, uint8_t second)
{
    CRootInputEvent record(kInputButton, 1, second, 0, 0);
    return root->OnInput(&window, &point, &record);
}

bool SashRootTest::Key(uint32_t code, uint32_t flags, uint32_t state)
{
    return root->OnKey(&window, code, flags, state);
}

std::vector<std::string> SashRootTest::Heard() const
{
    std::vector<std::string> lines;
    for (const HeardEvent& event : heard.m_heard) {
        // A sender that is no FocusLeaf is kept as "?", so an unexpected event still shows up in
        // the comparison.
        auto* leaf = dynamic_cast<FocusLeaf*>(event.sender);
        lines.push_back((leaf != nullptr ? leaf->m_name : std::string("?")) + ":" +
                        std::to_string(event.code));
    }
    return lines;
}
