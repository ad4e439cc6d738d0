/*
 * Presents a whole scroll layout, with its scroller, two bars and corner arrow, as one control.
 * The layout is a table of two rows and two columns, and the methods reach a part either through
 * the layout's getters or through its cell. Parts are handed out as controls of their own, each
 * wrapped under a fixed name. Content set on the frame goes to the embedded scroller, and scroller
 * links go to the layout, which passes them to the parts. Without a layout, getters answer null or
 * false and setters do nothing.
 */
#include "gui/controls/scrolling/CQuiScrollFrame.h"

#include <new>

#include "BD/IBDPropBag.h"
#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQuiConfiger.h"
#include "QUI/IQuiScroller.h"
#include "QXV/IQXVObjectCaller.h"
#include "common/values/LQValueArgs.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/controls/common/PartControls.h"
#include "gui/controls/scrolling/CQuiScrollArrow.h"
#include "gui/controls/scrolling/CQuiScrollBar.h"
#include "gui/controls/scrolling/CQuiScroller.h"
#include "gui/controls/scrolling/ScrollCalls.h"
#include "gui/layouts/scrolling/CLKLayoutScroll.h"
#include "gui/layouts/scrolling/CLMMoveScrollArrow.h"
#include "gui/layouts/scrolling/CLMMoveScrollBar.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/layouts/table/CTableCell.h"
#include "gui/toolkit/controls/ControlLinks.h"

namespace {

// The frame's cells: the scroller's and the bars' rows and columns.
constexpr int32_t kFrameArea = 0;
// Index of the second row and of the second column: cell (1, 0) belongs to the horizontal bar, (0,
// 1) to the vertical one and (1, 1) to the corner.
constexpr int32_t kFrameSecond = 1;

// A part answered by name: no arguments (an empty list), the part as a new object value.
int FramePartMethod(IQuiControl* control, IBDValueList* arguments, IBDValue* result,
                    IQuiControl* (*part)(IQuiScrollFrame*))
{
    // A null list is refused like a list with arguments; an empty list has to be passed. The test
    // comes first, so a refused call does not touch the result.
    if (arguments == nullptr || arguments->GetCount() != 0)
        return kCallBadArgumentCount;
    auto* frame = dynamic_cast<IQuiScrollFrame*>(control);
    // The part is asked for only when there is a place to put it, since asking may create its
    // control. A target that is no frame still ends in kCallDone, with the result left as it was.
    if (frame != nullptr && result != nullptr) {
        result->SetType(kValueObject);
        result->SetObject(part(frame));
    }
    return kCallDone;
}

int GetHorzScrollBarMethod(IQuiControl* control, IBDValueList* arguments, IBDValue* result, uintptr_t)
{
    return FramePartMethod(control, arguments, result,
                           [](IQuiScrollFrame* frame) { return frame->GetHorzScrollBar(); });
}

int GetVertScrollBarMethod(IQuiControl* control, IBDValueList* arguments, IBDValue* result, uintptr_t)
{
    return FramePartMethod(control, arguments, result,
                           [](IQuiScrollFrame* frame) { return frame->GetVertScrollBar(); });
}

int GetDiagonalArrowMethod(IQuiControl* control, IBDValueList* arguments, IBDValue* result, uintptr_t)
{
    return FramePartMethod(control, arguments, result,
                           [](IQuiScrollFrame* frame) { return frame->GetDiagonalArrow(); });
}

int FrameSetControlMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    return OneControlMethod(control, arguments, [](IQuiControl* target, IQuiControl* content) {
        if (auto* frame = dynamic_cast<IQuiScrollFrame*>(target))
            frame->SetControl(content);
    });
}

// 1 shows the corner arrow, any other number hides it.
void ApplyFrameDiagonal(IQuiControl* control, int32_t show)
{
    // Serves both the method "ShowDiagonalArrow" and the property "diagonal", so the two read a
    // number alike: 1 shows, while 0 or 2 hides.
    auto* frame = dynamic_cast<IQuiScrollFrame*>(control);
    if (frame == nullptr)
        return;
    if (show == 1)
        frame->ShowDiagonalArrow();
    else
        frame->HideDiagonalArrow();
}

int ShowDiagonalArrowMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    return OneIntMethod(control, arguments, ApplyFrameDiagonal);
}

int FrameDiagonalProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    return OneIntProperty(control, value, ApplyFrameDiagonal);
}

void RegisterFrameMethods(IQuiConfiger* table)
{
    table->AddMethod("GetHorzScrollBar", GetHorzScrollBarMethod);
    table->AddMethod("GetVertScrollBar", GetVertScrollBarMethod);
    table->AddMethod("GetDiagonalArrow", GetDiagonalArrowMethod);
    table->AddMethod("SetControl", FrameSetControlMethod);
    table->AddMethod("ShowDiagonalArrow", ShowDiagonalArrowMethod);
}

void RegisterFrameProperties(IQuiConfiger* table)
{
    // SaveProperties writes under this same name, so the two strings must stay equal for a saved
    // form to load its corner state.
    table->AddProperty("diagonal", FrameDiagonalProperty);
}

} // namespace

IQuiControl* CQuiScrollFrame::Create(IBDValueList* arguments)
{
    // The first argument is read as a number and becomes the bar mode: 1 builds a frame with the
    // vertical bar alone, 2 one with both bars and the corner arrow.
    const auto barMode = static_cast<uint8_t>(GetFirstArgChar(arguments));
    return AttachNewControl<CQuiScrollFrame>(new (std::nothrow) CLKLayoutScroll(true, barMode));
}

CQuiScrollFrame::CQuiScrollFrame(CLKLayoutScroll* frame)
    : CQuiScrollBase("scroll", RegisterFrameMethods, RegisterFrameProperties)
{
    AttachWidget(frame);
}

CLKLayoutScroll* CQuiScrollFrame::Frame() const
{
    return dynamic_cast<CLKLayoutScroll*>(GetWidget());
}

// The frame links the scroller to both bars and the corner arrow, each on its own axis.
void CQuiScrollFrame::LinkScroller(IGPScroller* scroller, bool link)
{
    CLKLayoutScroll* frame = Frame();
    // Both pointers are tested here because the base passes on a null scroller for a control that
    // has none.
    if (frame == nullptr || scroller == nullptr)
        return;
    if (link)
        frame->AddScroller(scroller);
    else
        frame->RemoveScroller(scroller);
}

bool CQuiScrollFrame::IsProportional()
{
    CLKLayoutScroll* frame = Frame();
    return frame != nullptr && frame->IsProportional();
}

void CQuiScrollFrame::SetProportional(bool proportional)
{
    if (CLKLayoutScroll* frame = Frame())
        frame->SetProportional(proportional);
}

IQuiControl* CQuiScrollFrame::Impl::GetHorzScrollBar()
{
    CLKLayoutScroll* frame = m_owner->Frame();
    // Both bars are of kind "scrollbar", so the part name is what tells their controls apart.
    return frame != nullptr ? PartControlOf<CQuiScrollBar>(frame->GetHorzBar(), "scrollbar", "horz_scrollbar")
                            : nullptr;
}

IQuiControl* CQuiScrollFrame::Impl::GetVertScrollBar()
{
    CLKLayoutScroll* frame = m_owner->Frame();
    return frame != nullptr ? PartControlOf<CQuiScrollBar>(frame->GetVertBar(), "scrollbar", "vert_scrollbar")
                            : nullptr;
}

IQuiControl* CQuiScrollFrame::Impl::GetDiagonalArrow()
{
    CLKLayoutScroll* frame = m_owner->Frame();
    return frame != nullptr
               ? PartControlOf<CQuiScrollArrow>(frame->GetDiagonal(), "scrollarrow", "diagonal_arrow")
               : nullptr;
}

IQuiControl* CQuiScrollFrame::Impl::GetScroller()
{
    CLKLayoutScroll* frame = m_owner->Frame();
    return frame != nullptr
               ? PartControlOf<CQuiScroller>(frame->GetScrollerWidget(), "scroller", "embed_scroller")
               : nullptr;
}

// Null when there is no layout or the layout gives no cell, so callers that use the cell must test
// it first.
CTableCell* CQuiScrollFrame::Impl::Cell(int32_t row, int32_t column)
{
    CLKLayoutScroll* frame = m_owner->Frame();
    return frame != nullptr ? frame->GetCell(row, column, false) : nullptr;
}

// Visits the horizontal bar's cell, the vertical bar's and the corner. The scroller's cell (0, 0)
// is left out on purpose of the list, so its pass mode stays as it is.
void CQuiScrollFrame::Impl::SetBarCellsValue(uint8_t value)
{
    for (CTableCell* cell :
         {Cell(kFrameSecond, kFrameArea), Cell(kFrameArea, kFrameSecond), Cell(kFrameSecond, kFrameSecond)}) {
        if (cell != nullptr)
            cell->SetPassMode(value);
    }
}

IGPWidgetSeat* CQuiScrollFrame::Impl::GetScrollerCell()
{
    return Cell(kFrameArea, kFrameArea);
}

IGPWidgetSeat* CQuiScrollFrame::Impl::GetBarCell(bool horizontal)
{
    // The horizontal bar sits in the second row under column 0, the vertical one in the second
    // column of row 0; swapping row and column here would swap the bars.
    return horizontal ? Cell(kFrameSecond, kFrameArea) : Cell(kFrameArea, kFrameSecond);
}

IGPWidgetSeat* CQuiScrollFrame::Impl::GetCornerCell()
{
    return Cell(kFrameSecond, kFrameSecond);
}

IQuiControl* CQuiScrollFrame::Impl::GetControl()
{
    // Goes through the scroller's control rather than its widget, so even a plain query may create
    // that control. The cast of a null control gives null, which covers a frame without a layout.
    auto* scroller = dynamic_cast<IQuiScroller*>(GetScroller());
    return scroller != nullptr ? scroller->GetControl() : nullptr;
}

void CQuiScrollFrame::Impl::SetControl(IQuiControl* control)
{
    // The frame keeps no pointer to the content; GetControl asks the same scroller for it again.
    if (auto* scroller = dynamic_cast<IQuiScroller*>(GetScroller()))
        scroller->SetControl(control);
}

// Showing again also gives the corner cell its show mode back, so an arrow hidden before
// appears again.
void CQuiScrollFrame::Impl::ShowCorner(bool show)
{
    CLKLayoutScroll* frame = m_owner->Frame();
    if (frame == nullptr)
        return;
    // The arrow and its cell are handled apart, so either one may be missing without stopping the
    // other step. The arrow disables itself only while it is meant to show.
    if (CLMMoveScrollArrow* diagonal = frame->GetDiagonal())
        diagonal->SetAutoDisable(show);
    // Display 0 shows the cell and 2 hides it. SaveProperties reads this display back, so it is
    // also what records the state.
    if (CTableCell* corner = Cell(kFrameSecond, kFrameSecond))
        corner->SetDisplay(show ? 0 : 2);
}

bool CQuiScrollFrame::Impl::IsDiagonalSplit()
{
    CLKLayoutScroll* frame = m_owner->Frame();
    return frame != nullptr && frame->IsDiagonalSplit();
}

void CQuiScrollFrame::Impl::SetDiagonalSplit(bool split)
{
    if (CLKLayoutScroll* frame = m_owner->Frame())
        frame->SetDiagonalSplit(split);
}

// The wrappers are controls over layout widgets; a control without a widget wraps nothing
// (and must not pass for null, which takes the wrapper out).
bool CQuiScrollFrame::Impl::ReplaceWrapper(IQuiControl* newWrapper, IQuiControl* oldWrapper)
{
    CLKLayoutScroll* frame = m_owner->Frame();
    return frame != nullptr &&
           frame->ReplaceWrapper(WidgetFromControl(newWrapper), WidgetFromControl(oldWrapper));
}

bool CQuiScrollFrame::Impl::ReplaceBarWrapper(bool row, IQuiControl* newWrapper, IQuiControl* oldWrapper)
{
    CLKLayoutScroll* frame = m_owner->Frame();
    // The layout takes the row flag last, while this method takes it first.
    return frame != nullptr &&
           frame->ReplaceBarWrapper(WidgetFromControl(newWrapper), WidgetFromControl(oldWrapper), row);
}

bool CQuiScrollFrame::Impl::WrapBar(bool row, IQuiControl* wrapper)
{
    CLKLayoutScroll* frame = m_owner->Frame();
    IGPWidgetImpl* widget = WidgetFromControl(wrapper);
    // Null and "no widget" must be told apart. A null wrapper gives a null widget and goes
    // through, which takes the wrapper out; a control without a widget also gives a null widget,
    // but the middle test stops it and the answer is false.
    return frame != nullptr && (wrapper == nullptr || widget != nullptr) && frame->WrapBar(row, widget);
}

bool CQuiScrollFrame::Impl::WrapScroller(IQuiControl* wrapper)
{
    CLKLayoutScroll* frame = m_owner->Frame();
    IGPWidgetImpl* widget = WidgetFromControl(wrapper);
    // The same test as in WrapBar: a null widget may reach the layout only when the caller really
    // passed a null wrapper.
    return frame != nullptr && (wrapper == nullptr || widget != nullptr) && frame->WrapScroller(widget);
}

void CQuiScrollFrame::Impl::SaveProperties(IBDPropBag* properties)
{
    CQuiScrollBaseInner::SaveProperties(properties);
    // The base call above gets the bag as it is; this test protects the write below.
    if (properties == nullptr)
        return;
    CTableCell* corner = Cell(kFrameSecond, kFrameSecond);
    // Only a corner cell with display 0 counts as shown; a missing cell is saved as 0. The number
    // is written in both cases, not just when it differs from a new frame, and ApplyFrameDiagonal
    // reads it back with 1 as shown.
    const int32_t shown = corner != nullptr && corner->GetDisplay() == 0 ? 1 : 0;
    properties->SetInt("diagonal", &shown);
}
