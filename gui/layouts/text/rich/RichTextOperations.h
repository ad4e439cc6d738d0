#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "common/object/RefPtr.h"
#include "gui/layouts/text/rich/CWidgetSeatTextNodeUserPtr.h"
#include "gui/layouts/text/rich/DecoratedText.h"
#include "gui/widgets/external/CLQExternalSeat.h"
#include "gui/widgets/external/CWidgetSeatTextNodeRoot.h"

class IBDValueList;

// The operations the public rich-text front calls on a rich-text widget (a text base whose
// engine is a rich-text document): each forwards to the document and, where the content
// changed, ends with one arrangement request of the widget. A null widget, and a null text
// or object where one is needed, do nothing. Besides the text base's operations the Engine
// offers the texter's element adders with the texter's argument lists (a flag word last
// where the texter takes one; the operations pass 0): AddAttachment (name, byte),
// AddBlock (seat), AddUnblock (seat, object), AddWidget (seat, fill), AddExternalSeat
// (seat), AddPauseDistribute and AddPauseInterval (pause), AddValueList (list),
// AddHyperLink (text, kind, target) with Begin (kind, target) and End, AddImage (image,
// fill, shrink width, shrink height), AddOpenshut (owner, width, own flag) and End (flag),
// AddPasswordImage and AddPasswordChar (mask, whole), AddPasswordEnd, AddTabSetting (width,
// mode, style) and End, AddTooltip and End; and CreateFontSeter, Get/SetOptionNibble and
// Get/SetParagraphValue16. Seats and objects handed to the document are held by it.

// A text seat of the widget seating the embedded widget; one reference for the caller, null
// when memory runs out.
template <typename Widget>
RefPtr<IGPWidgetSeatImpl> MakeTextSeat(Widget* widget, IGPWidgetImpl* embedded, bool user)
{
    IGPWidgetSeatImpl* made =
        user ? static_cast<IGPWidgetSeatImpl*>(new (std::nothrow) CWidgetSeatTextNodeUserPtr(widget, true))
             : new (std::nothrow) CWidgetSeatTextNode(widget, true);
    RefPtr<IGPWidgetSeatImpl> seat = RefPtr<IGPWidgetSeatImpl>::Adopt(made);
    if (seat)
        seat->SetWidgetQuietly(embedded);
    return seat;
}

// Seats a new external seat around the seat's widget, unless that widget is one already or
// there is none; answers whether it did.
inline bool WrapInExternalSeat(IGPWidgetSeatImpl* seat, uintptr_t value)
{
    RefPtr<IGPWidgetImpl> inner = seat != nullptr ? seat->GetWidget() : nullptr;
    if (!inner || inner->IsTypeOf(kKindExternalSeat))
        return false;
    RefPtr<CLQExternalSeat> external = RefPtr<CLQExternalSeat>::Adopt(
        new (std::nothrow) CLQExternalSeat(static_cast<uint8_t>(value), false));
    if (!external)
        return false;
    seat->SetWidgetQuietly(external.Get());
    external->SetInnerWidget(inner.Get());
    return true;
}

template <typename Widget> void RichTextAddAttachment(Widget* widget, const char* text, uintptr_t value)
{
    if (widget == nullptr || text == nullptr)
        return;
    widget->GetTexter()->AddAttachment(text, static_cast<uint8_t>(value), 0);
    (void)widget->RequestArrange();
}

template <typename Widget> void RichTextAddBlock(Widget* widget, IGPWidgetImpl* embedded)
{
    if (widget == nullptr || embedded == nullptr)
        return;
    RefPtr<IGPWidgetSeatImpl> seat = MakeTextSeat(widget, embedded, false);
    if (seat)
        (void)widget->GetTexter()->AddBlock(seat.Get(), 0);
}

// With user the seat carries a user word (CWidgetSeatTextNodeUserPtr); a value other than 0
// makes the widget as high as its row.
template <typename Widget>
void RichTextAddWidget(Widget* widget, IGPWidgetImpl* embedded, int32_t value, bool user)
{
    if (widget == nullptr || embedded == nullptr)
        return;
    RefPtr<IGPWidgetSeatImpl> seat = MakeTextSeat(widget, embedded, user);
    if (!seat)
        return;
    widget->GetTexter()->AddWidget(seat.Get(), value != 0, 0);
    (void)widget->RequestArrange();
}

template <typename Widget> void RichTextAddPauseDistribute(Widget* widget, int32_t value)
{
    if (widget == nullptr)
        return;
    widget->GetTexter()->AddPauseDistribute(value != 0, 0);
    (void)widget->RequestArrange();
}

template <typename Widget> void RichTextAddPauseInterval(Widget* widget, int32_t value)
{
    if (widget == nullptr)
        return;
    widget->GetTexter()->AddPauseInterval(value != 0, 0);
    (void)widget->RequestArrange();
}

// The list is the kind the engine reads (the texter reads a document).
template <typename Widget, typename List> void RichTextAddValueList(Widget* widget, List* list)
{
    if (widget == nullptr || list == nullptr)
        return;
    widget->GetTexter()->AddValueList(list, 0);
    (void)widget->RequestArrange();
}

template <typename Widget> void RichTextAddValueList(Widget*, std::nullptr_t) {}

// Nothing when the seat's widget is an external seat already.
template <typename Widget>
void RichTextAddExternalSeat(Widget* widget, IGPWidgetSeatImpl* seat, uintptr_t value)
{
    if (widget == nullptr || !WrapInExternalSeat(seat, value))
        return;
    widget->GetTexter()->AddExternalSeat(seat, 0);
    (void)widget->RequestArrange();
}

template <typename Widget>
void RichTextAddHyperLink(Widget* widget, const char* text, uintptr_t value, const char* target)
{
    if (widget != nullptr && text != nullptr)
        widget->GetTexter()->AddHyperLink(text, static_cast<int32_t>(value), target);
}

template <typename Widget> void RichTextAddHyperLinkBegin(Widget* widget, uintptr_t value, const char* target)
{
    if (widget != nullptr)
        widget->GetTexter()->AddHyperLinkBegin(static_cast<int32_t>(value), target);
}

template <typename Widget> void RichTextAddHyperLinkEnd(Widget* widget)
{
    if (widget == nullptr)
        return;
    widget->GetTexter()->AddHyperLinkEnd();
    (void)widget->RequestArrange();
}

// The values: fill the row's height, shrink to the width, shrink to the height.
template <typename Widget, typename Image>
void RichTextAddImage(Widget* widget, Image* image, int32_t a, int32_t b, int32_t c)
{
    if (widget == nullptr || image == nullptr)
        return;
    widget->GetTexter()->AddImage(image, a != 0, b != 0, c != 0, 0);
    (void)widget->RequestArrange();
}

template <typename Widget> void RichTextAddImage(Widget*, std::nullptr_t, int32_t, int32_t, int32_t) {}

// A section of the widget's text with the button width (-1 follows the font) and its own
// flag; the widget re-arranges when the section's button flips.
template <typename Widget> void RichTextAddOpenshut(Widget* widget, int32_t first, int32_t second)
{
    if (widget != nullptr)
        (void)widget->GetTexter()->AddOpenshut(widget, first, second != 0, 0);
}

template <typename Widget> void RichTextAddOpenshutEnd(Widget* widget)
{
    if (widget == nullptr)
        return;
    widget->GetTexter()->AddOpenshutEnd(0);
    (void)widget->RequestArrange();
}

// Masks from here up to the password end.
template <typename Widget, typename Image> void RichTextAddPasswordImage(Widget* widget, Image* image)
{
    if (widget != nullptr && image != nullptr)
        widget->GetTexter()->AddPasswordImage(image, false);
}

template <typename Widget> void RichTextAddPasswordImage(Widget*, std::nullptr_t) {}

template <typename Widget> void RichTextAddPasswordChar(Widget* widget, const char* text)
{
    if (widget != nullptr && text != nullptr)
        widget->GetTexter()->AddPasswordChar(text, false);
}

template <typename Widget> void RichTextAddPasswordEnd(Widget* widget)
{
    if (widget == nullptr)
        return;
    widget->GetTexter()->AddPasswordEnd();
    (void)widget->RequestArrange();
}

template <typename Widget> void RichTextAddTabSetting(Widget* widget, int32_t a, int32_t b, int32_t c)
{
    if (widget != nullptr)
        widget->GetTexter()->AddTabSetting(static_cast<uint8_t>(a), static_cast<uint8_t>(b),
                                           static_cast<uint8_t>(c));
}

template <typename Widget> void RichTextAddTabSettingEnd(Widget* widget)
{
    if (widget == nullptr)
        return;
    widget->GetTexter()->AddTabSettingEnd();
    (void)widget->RequestArrange();
}

// Nothing for a null text.
template <typename Widget> void RichTextAppendText(Widget* widget, const char* text)
{
    if (widget == nullptr || text == nullptr)
        return;
    widget->GetTexter()->AppendText(text, 0);
    (void)widget->RequestArrange();
}

template <typename Widget> void RichTextAddTooltip(Widget* widget, IQXVObject* tooltip)
{
    if (widget != nullptr && tooltip != nullptr)
        widget->GetTexter()->AddTooltip(tooltip);
}

template <typename Widget> void RichTextAddTooltipEnd(Widget* widget)
{
    if (widget == nullptr)
        return;
    widget->GetTexter()->AddTooltipEnd();
    (void)widget->RequestArrange();
}

// A decorated text made with the option becomes the tooltip.
template <typename Widget> void RichTextAddTooltipText(Widget* widget, uintptr_t option)
{
    if (widget == nullptr)
        return;
    RefPtr<CLWBorder> tooltip =
        RefPtr<CLWBorder>::Adopt(MakeDecoratedText<typename Widget::EngineType>(option));
    if (tooltip)
        widget->GetTexter()->AddTooltip(tooltip.Get());
}

// A text seat for the widget, and the seat object wrapped in an external seat as
// RichTextAddExternalSeat does; the document's end takes the first as its seat and the
// seat object as the object it places under the block.
template <typename Widget>
void RichTextAddUnblock(Widget* widget, IGPWidgetImpl* embedded, IGPWidgetSeatImpl* seat)
{
    if (widget == nullptr || embedded == nullptr)
        return;
    RefPtr<IGPWidgetSeatImpl> unblock = MakeTextSeat(widget, embedded, false);
    if (!unblock)
        return;
    (void)WrapInExternalSeat(seat, 0);
    (void)widget->GetTexter()->AddUnblock(unblock.Get(), seat, 0);
    (void)widget->RequestArrange();
}

template <typename Widget> void RichTextReset(Widget* widget)
{
    if (widget == nullptr)
        return;
    widget->GetTexter()->ResetElements();
    (void)widget->RequestArrange();
}

// The engine's font setter, as the engine answers it (the texter's caller destroys it).
template <typename Widget>
auto RichTextGetFontSeter(Widget* widget) -> decltype(widget->GetTexter()->CreateFontSeter())
{
    return widget != nullptr ? widget->GetTexter()->CreateFontSeter() : nullptr;
}

// A new root text seat of the widget seating the embedded widget, with one reference for
// the caller; null for a null widget or when memory runs out.
template <typename Widget>
CWidgetSeatTextNodeRoot* RichTextGetRootSeat(Widget* widget, IGPWidgetImpl* embedded)
{
    if (widget == nullptr)
        return nullptr;
    auto* seat = new (std::nothrow) CWidgetSeatTextNodeRoot(widget, true);
    if (seat != nullptr)
        seat->SetWidgetQuietly(embedded);
    return seat;
}

template <typename Widget> uint8_t RichTextGetOptionNibble(Widget* widget)
{
    return widget != nullptr ? widget->GetTexter()->GetOptionNibble() : 0;
}

template <typename Widget> void RichTextSetOptionNibble(Widget* widget, uint8_t value)
{
    if (widget != nullptr)
        widget->GetTexter()->SetOptionNibble(value);
}

// The paragraph format's 16-bit value; 0xFFFF, automatic, is answered as the width of "0"
// in the document's font.
inline constexpr uint16_t kParagraphValueAutomatic = 0xFFFF;

template <typename Widget> int32_t RichTextGetParagraphValue(Widget* widget)
{
    if (widget == nullptr)
        return 0;
    auto* engine = widget->GetTexter();
    const uint16_t value = engine->GetParagraphValue16();
    if (value != kParagraphValueAutomatic)
        return value;
    int32_t width = 0;
    int32_t height = 0;
    engine->MeasureSample(widget->GetSurface(), "0", &width, &height);
    return width;
}

template <typename Widget> void RichTextSetParagraphValue(Widget* widget, uint16_t value)
{
    if (widget != nullptr)
        widget->GetTexter()->SetParagraphValue16(value);
}

// The text-control forwarders of the password mask: the whole text gets one mask, the
// previous one taken out first, so setting it twice never stacks masks.
template <typename Widget> void TextRemovePassword(Widget* widget)
{
    if (widget == nullptr)
        return;
    widget->GetTexter()->RemovePasswordMarks();
    (void)widget->RequestArrange();
}

template <typename Widget> void TextSetPasswordChar(Widget* widget, const char* text)
{
    if (widget == nullptr || text == nullptr)
        return;
    widget->GetTexter()->RemovePasswordMarks();
    widget->GetTexter()->AddPasswordChar(text, true);
    (void)widget->RequestArrange();
}

template <typename Widget, typename Image> void TextSetPasswordImage(Widget* widget, Image* image)
{
    if (widget == nullptr || image == nullptr)
        return;
    widget->GetTexter()->RemovePasswordMarks();
    widget->GetTexter()->AddPasswordImage(image, true);
    (void)widget->RequestArrange();
}
