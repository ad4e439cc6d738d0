/*
 * Pushes a style sheet onto the stack found in the state record, runs one drawing or arranging
 * operation of the inner widget, and pops the sheet again. Every operation goes through WithSheet,
 * which pairs each push with a pop using the mask that Push answered. A decoration that opens a
 * scope runs no inner operation; it passes the pop to a CLWStyleSheetBeginning, which does it when
 * its last reference goes.
 */
#include "gui/layouts/decorations/CLWStyleSheet.h"

#include <new>

#include "GP/IGPWidgetBeginning.h"
#include "GP/IGPWidgetBeginnings.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

namespace {

// The open scope of a style sheet: holds the decoration (and so its sheet) and the stack
// until it is released, and pops what was pushed then. Running it does nothing: the
// enclosing layout closes its scopes by releasing them.
class CLWStyleSheetBeginning final : public CLQRefCountImpl<CLWStyleSheetBeginning, IGPWidgetBeginning>
{
public:
    CLWStyleSheetBeginning(CLWStyleSheet* owner, CGPStyleSheetStack* stack, uint8_t mask)
        : m_owner(owner), m_stack(stack), m_mask(mask)
    {
    }

    void Run() override {}

private:
    friend CLQRefCountImpl;
    // The pop must happen in the destructor body, while m_owner still keeps the decoration and its
    // sheet alive.
    ~CLWStyleSheetBeginning() { m_owner->GetStyleSheet()->Pop(m_stack, m_mask); }

    // Starts at 1 for the creator's reference, which WithSheet takes over with Adopt instead of
    // adding another.
    int m_count = 1;
    RefPtr<CLWStyleSheet> m_owner;
    CGPStyleSheetStack* m_stack; // borrowed: the window's stack outlives its passes
    uint8_t m_mask;
};

CGPStyleSheetStack* SheetStackOf(WidgetStateRecord* state)
{
    // Gives null for a missing state, for a record without a stack and for an object of another
    // type.
    return state != nullptr ? dynamic_cast<CGPStyleSheetStack*>(state->styleSheets) : nullptr;
}

} // namespace

CLWStyleSheet::CLWStyleSheet(bool opensScope, uint32_t initialCount)
    : CLQWidgetIncarnate(opensScope ? kBehaviourKindFirst : 0, initialCount),
      m_sheet(new (std::nothrow) CGPStyleSheet())
{
}

// The copy gets its own sheet object, so a later style change on one decoration does not reach the
// other.
CLWStyleSheet::CLWStyleSheet(CLWStyleSheet& source, uint32_t initialCount)
    : CLQWidgetIncarnate(source, initialCount), m_sheet(new (std::nothrow) CGPStyleSheet())
{
    if (m_sheet) {
        m_sheet->SetFontStyle(source.m_sheet->GetFontStyle());
        m_sheet->SetBrushStyle(source.m_sheet->GetBrushStyle());
    }
}

CLWStyleSheet::~CLWStyleSheet() = default;

IQXVObject* CLWStyleSheet::Clone(uint32_t)
{
    return new (std::nothrow) CLWStyleSheet(*this, 1);
}

// The mask from Push must reach the matching Pop unchanged, whether that is the one at the end or
// the one in the scope object.
template <typename Step>
bool CLWStyleSheet::WithSheet(WidgetStateRecord* state, IGPWidgetBeginnings* beginnings, Step step)
{
    CGPStyleSheetStack* stack = SheetStackOf(state);
    const uint8_t mask = m_sheet ? m_sheet->Push(stack) : 0;
    if (HoldsKind1(this)) {
        // A mask of 0 means nothing was pushed, so there is nothing for a scope to undo.
        if (mask == 0)
            return false;
        RefPtr<CLWStyleSheetBeginning> scope = RefPtr<CLWStyleSheetBeginning>::Adopt(
            new (std::nothrow) CLWStyleSheetBeginning(this, stack, mask));
        // Without a scope object nobody would pop later, so the sheet is taken off at once.
        if (!scope)
            m_sheet->Pop(stack, mask);
        else if (beginnings != nullptr)
            beginnings->Add(0, scope.Get());
        return false; // without beginnings the scope closes as it is released here
    }
    const bool ran = GetInnerWidget() != nullptr;
    if (ran)
        step();
    // Reached also when there is no inner widget and the step was skipped, since the push has
    // already happened.
    if (m_sheet)
        m_sheet->Pop(stack, mask);
    return ran;
}

bool CLWStyleSheet::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context == nullptr)
        return false;
    // Stays false when the step does not run, so opening a scope reports nothing drawn.
    bool drew = false;
    WithSheet(&context->state, context->beginnings,
              [&] { drew = CLQWidgetIncarnate::Draw(surface, context); });
    return drew;
}

void CLWStyleSheet::MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    // Zeroed before WithSheet because the step may not run; a scope or an empty decoration then
    // measures 0 by 0 instead of leaving the caller's old values.
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 0;
    WidgetStateRecord* state = context != nullptr ? context->state : nullptr;
    IGPWidgetBeginnings* beginnings = context != nullptr ? context->beginnings : nullptr;
    WithSheet(state, beginnings, [&] { CLQWidgetIncarnate::MeasureSize(context, width, height); });
}

bool CLWStyleSheet::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 0;
    // Starts as true so that a skipped step still counts as an answer, with the 0 by 0 set above
    // as the size. When the step runs, the inner widget's answer replaces it.
    bool answered = true;
    WidgetStateRecord* state = context != nullptr ? context->state : nullptr;
    IGPWidgetBeginnings* beginnings = context != nullptr ? context->beginnings : nullptr;
    WithSheet(state, beginnings,
              [&] { answered = CLQWidgetIncarnate::GetContentSize(context, width, height); });
    return answered;
}

void CLWStyleSheet::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    // A null context becomes a null state and null beginnings, which WithSheet accepts; the
    // context itself is passed on as it came.
    WidgetStateRecord* state = context != nullptr ? context->state : nullptr;
    IGPWidgetBeginnings* beginnings = context != nullptr ? context->beginnings : nullptr;
    WithSheet(state, beginnings, [&] { CLQWidgetIncarnate::DoHorzArrange(context, parent); });
}

// The sheet is pushed anew for this pass, because the horizontal pass popped its own push or left
// it to a scope.
void CLWStyleSheet::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    WidgetStateRecord* state = context != nullptr ? context->state : nullptr;
    IGPWidgetBeginnings* beginnings = context != nullptr ? context->beginnings : nullptr;
    WithSheet(state, beginnings, [&] { CLQWidgetIncarnate::DoVertArrange(context, parent); });
}
