#include "gui/toolkit/bases/CQuiRichTextBase.h"

#include <memory>
#include <new>

#include "common/graphics/CGPFont.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/text/base/CLQWidgetTexter.h"
#include "gui/layouts/text/rich/RichTextOperations.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/setters/CEtParagraphSeter.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/references/CLOMultiSeater.h"

// Each appender that changes the laid-out text asks for a new arrangement after the engine
// took the element; the password marks only change how later words are shown until their end.

void CQuiRichTextBase::AppendText(const char* text, uint32_t flag)
{
    CExTexter* texter = GetTexter();
    if (texter == nullptr || text == nullptr)
        return;
    texter->AppendText(text, flag);
    ArrangeTextWidget();
}

void CQuiRichTextBase::AddImage(IGPImage* image, bool fill, bool shrinkWidth, bool shrinkHeight,
                                uint32_t flag)
{
    CExTexter* texter = GetTexter();
    if (texter == nullptr || image == nullptr)
        return;
    texter->AddImage(image, fill, shrinkWidth, shrinkHeight, flag);
    ArrangeTextWidget();
}

void CQuiRichTextBase::AddAttachment(const char* fileName, uint8_t value, uint32_t flag)
{
    CExTexter* texter = GetTexter();
    if (texter == nullptr || fileName == nullptr || fileName[0] == '\0') // the engine takes no nameless file
        return;
    texter->AddAttachment(fileName, value, flag);
    ArrangeTextWidget();
}

// The seat is the text widget's; the engine keeps the seat's reference. Seating the text widget
// or one of its ancestors in its own text would make the tree a ring.
RefPtr<IGPWidgetSeatImpl> CQuiRichTextBase::MakeSeatInText(IGPWidgetImpl* widget, bool user)
{
    IGPWidgetImpl* owner = GetTextWidget();
    if (GetTexter() == nullptr || owner == nullptr || widget == nullptr || IsAncestorWidget(owner, widget))
        return nullptr;
    return MakeTextSeat(owner, widget, user);
}

bool CQuiRichTextBase::AddWidgetSeat(IGPWidgetImpl* widget, bool fill, bool user)
{
    RefPtr<IGPWidgetSeatImpl> seat = MakeSeatInText(widget, user);
    if (!seat)
        return false;
    GetTexter()->AddWidget(seat.Get(), fill, 0);
    ArrangeTextWidget();
    return true;
}

void CQuiRichTextBase::AddControl(IQuiControl* control, bool fill, bool user)
{
    (void)AddWidgetSeat(WidgetFromControl(control), fill, user);
}

void CQuiRichTextBase::AddExternalSeat(IGPWidgetSeat* seat, uint8_t value)
{
    CExTexter* texter = GetTexter();
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    if (texter == nullptr || !WrapInExternalSeat(impl, value))
        return;
    texter->AddExternalSeat(impl, 0);
    ArrangeTextWidget();
}

void CQuiRichTextBase::AddValueList(IGPDocument* document, uint32_t flag)
{
    CExTexter* texter = GetTexter();
    if (texter == nullptr || document == nullptr)
        return;
    texter->AddValueList(document, flag);
    ArrangeTextWidget();
}

void CQuiRichTextBase::ClearText()
{
    if (CExTexter* texter = GetTexter()) {
        texter->ResetElements();
        ArrangeTextWidget();
    }
}

// The block places its seat over the rows it spans at the next layout; adding it asks for no
// arrangement of its own.
void CQuiRichTextBase::AddBlock(IQuiControl* control)
{
    RefPtr<IGPWidgetSeatImpl> seat = MakeSeatInText(WidgetFromControl(control), false);
    if (seat)
        (void)GetTexter()->AddBlock(seat.Get(), 0);
}

// The end of a block: the control's widget in a new text seat, and the seat object, wrapped in
// an external seat as AddExternalSeat does, placed by the engine under the block it closes.
void CQuiRichTextBase::AddSeatNode(IQuiControl* control, IGPWidgetSeat* seat)
{
    RefPtr<IGPWidgetSeatImpl> node = MakeSeatInText(WidgetFromControl(control), false);
    if (!node)
        return;
    IGPWidgetSeatImpl* object = SeatImplOf(seat);
    (void)WrapInExternalSeat(object, 0);
    if (GetTexter()->AddUnblock(node.Get(), object, 0) != nullptr)
        ArrangeTextWidget();
}

// The section's expand button asks the text widget to re-arrange when it flips.
void CQuiRichTextBase::AddOpenshut(int32_t width, bool ownFlag)
{
    CExTexter* texter = GetTexter();
    IGPWidgetImpl* owner = GetTextWidget();
    if (texter != nullptr && owner != nullptr)
        (void)texter->AddOpenshut(owner, width, ownFlag, 0);
}

void CQuiRichTextBase::AddOpenshutEnd()
{
    if (CExTexter* texter = GetTexter()) {
        texter->AddOpenshutEnd(0);
        ArrangeTextWidget();
    }
}

void CQuiRichTextBase::AddPauseDistribute(bool pause)
{
    if (CExTexter* texter = GetTexter()) {
        texter->AddPauseDistribute(pause, 0);
        ArrangeTextWidget();
    }
}

void CQuiRichTextBase::AddPauseInterval(bool pause)
{
    if (CExTexter* texter = GetTexter()) {
        texter->AddPauseInterval(pause, 0);
        ArrangeTextWidget();
    }
}

void CQuiRichTextBase::AddTabSetting(uint8_t width, uint8_t mode, uint8_t style)
{
    if (CExTexter* texter = GetTexter())
        texter->AddTabSetting(width, mode, style);
}

void CQuiRichTextBase::AddTabSettingEnd()
{
    if (CExTexter* texter = GetTexter()) {
        texter->AddTabSettingEnd();
        ArrangeTextWidget();
    }
}

void CQuiRichTextBase::AddHyperLink(const char* text, int32_t kind, const char* target)
{
    CExTexter* texter = GetTexter();
    if (texter != nullptr && text != nullptr && target != nullptr)
        texter->AddHyperLink(text, kind, target);
}

void CQuiRichTextBase::AddHyperLinkBegin(int32_t kind, const char* target)
{
    CExTexter* texter = GetTexter();
    if (texter != nullptr && target != nullptr)
        texter->AddHyperLinkBegin(kind, target);
}

void CQuiRichTextBase::AddHyperLinkEnd()
{
    if (CExTexter* texter = GetTexter()) {
        texter->AddHyperLinkEnd();
        ArrangeTextWidget();
    }
}

void CQuiRichTextBase::AddTooltip(IQuiControl* control)
{
    CExTexter* texter = GetTexter();
    IGPWidgetImpl* widget = WidgetFromControl(control);
    if (texter != nullptr && widget != nullptr)
        texter->AddTooltip(widget);
}

// The tooltip body is a static text with the option in a background in a border, as the rich
// widgets make it; the object names nothing the body uses.
void CQuiRichTextBase::AddTooltipText(IQXVObject*, uintptr_t value)
{
    CExTexter* texter = GetTexter();
    if (texter == nullptr)
        return;
    RefPtr<CLWBorder> body = RefPtr<CLWBorder>::Adopt(MakeDecoratedText<CLQWidgetTexter>(value));
    if (body)
        texter->AddTooltip(body.Get());
}

void CQuiRichTextBase::AddTooltipEnd()
{
    if (CExTexter* texter = GetTexter()) {
        texter->AddTooltipEnd();
        ArrangeTextWidget();
    }
}

void CQuiRichTextBase::AddPasswordImage(IGPImage* image)
{
    if (CExTexter* texter = GetTexter())
        texter->AddPasswordImage(image, false);
}

void CQuiRichTextBase::AddPasswordChar(const char* text)
{
    if (CExTexter* texter = GetTexter())
        texter->AddPasswordChar(text, false);
}

void CQuiRichTextBase::AddPasswordEnd()
{
    if (CExTexter* texter = GetTexter()) {
        texter->AddPasswordEnd();
        ArrangeTextWidget();
    }
}

CGPFont* CQuiRichTextBase::GetFont()
{
    CExTexter* texter = GetTexter();
    return texter != nullptr ? texter->GetDefaultFont() : nullptr;
}

CExParagraphFormat* CQuiRichTextBase::GetParagraphFormat()
{
    CExTexter* texter = GetTexter();
    return texter != nullptr ? texter->GetParagraphFormat() : nullptr;
}

void CQuiRichTextBase::SetParagraphByte(uint8_t value)
{
    if (CExParagraphFormat* format = GetParagraphFormat())
        format->SetHostByte(value);
}

// The texter bytes are the low and high byte of the engine's option word. A write goes bit by
// bit through the engine's setters: the single-line bit swaps the engine, and the editable
// and rich bits, fixed when the engine was made, stay as they are (written raw they would
// leave the engine out of step with its own bits).
uint8_t CQuiRichTextBase::GetTexterByteA()
{
    CExTexter* texter = GetTexter();
    return texter != nullptr ? static_cast<uint8_t>(texter->GetOptions() & 0xff) : 0;
}

void CQuiRichTextBase::SetTexterByteA(uint8_t value)
{
    CExTexter* texter = GetTexter();
    if (texter == nullptr)
        return;
    texter->SetOptionNibble(value & CExTexter::kOptionNibble);
    texter->SetSingleLine((value & CExTexter::kOptionSingleLine) != 0);
    texter->SetShowReturnMarks((value & CExTexter::kOptionReturnMarks) != 0);
    texter->SetOptionBit7((value & CExTexter::kOptionRelayout) != 0);
}

uint8_t CQuiRichTextBase::GetTexterByteB()
{
    CExTexter* texter = GetTexter();
    return texter != nullptr ? static_cast<uint8_t>(texter->GetOptions() >> 8) : 0;
}

void CQuiRichTextBase::SetTexterByteB(uint8_t value)
{
    CExTexter* texter = GetTexter();
    if (texter == nullptr)
        return;
    const uint16_t bits = static_cast<uint16_t>(value << 8);
    texter->SetCaretAtLast((bits & CExTexter::kOptionCaretAtLast) != 0);
    texter->SetMaxRows(texter->GetMaxRows(nullptr), (bits & CExTexter::kOptionRowEllipsis) != 0);
    texter->SetParagraphBorderMode((bits & CExTexter::kOptionBorderModeOff) == 0);
    texter->SetLaidOutUndrawn((bits & CExTexter::kOptionSingleLineState) != 0);
    texter->SetPrefixActive((bits & CExTexter::kOptionPrefixActive) != 0);
    texter->SetSpareOptions(bits >> 14);
}

IGPTextFontSeter* CQuiRichTextBase::CreateFontSeter()
{
    CExTexter* texter = GetTexter();
    return texter != nullptr ? texter->CreateFontSeter() : nullptr;
}

// Only a rich engine's paragraphs carry the full format the setter works on.
IGPTextParaSeter* CQuiRichTextBase::CreateParagraphSeter()
{
    CExTexter* texter = GetTexter();
    if (texter == nullptr || !texter->IsRich())
        return nullptr;
    auto* header = dynamic_cast<CExTextRowHeaderRichEx*>(texter->GetFirstRowHeader());
    return header != nullptr ? new (std::nothrow) CEtParagraphSeter(texter, header) : nullptr;
}

// The multi-seater lets the control's widget stay seated where it is and show in the text too.
void CQuiRichTextBase::AddMultiSeater(IQuiControl* control)
{
    IGPWidgetImpl* widget = WidgetFromControl(control);
    if (widget == nullptr || GetTexter() == nullptr || IsAncestorWidget(GetTextWidget(), widget))
        return;
    RefPtr<CLOMultiSeater> seater =
        RefPtr<CLOMultiSeater>::Adopt(new (std::nothrow) CLOMultiSeater(widget, 1));
    if (seater)
        (void)AddWidgetSeat(seater.Get(), false, false);
}

// Bit 10 set turns the paragraph border mode off; the wrap-off answer is its inverse.
bool CQuiRichTextBase::GetWrapOff()
{
    CExTexter* texter = GetTexter();
    return texter != nullptr && (texter->GetOptions() & CExTexter::kOptionBorderModeOff) == 0;
}

void CQuiRichTextBase::SetWrapOff(bool off)
{
    if (CExTexter* texter = GetTexter())
        texter->SetParagraphBorderMode(off);
}

bool CQuiRichTextBase::GetParagraphFlagB()
{
    CExParagraphFormat* format = GetParagraphFormat();
    return format != nullptr && (format->GetFlags() & CExParagraphFormat::kEveryRow) != 0;
}

void CQuiRichTextBase::SetParagraphFlagB(bool set)
{
    if (CExParagraphFormat* format = GetParagraphFormat())
        format->SetFlags(CExParagraphFormat::kEveryRow, set);
}

bool CQuiRichTextBase::GetParagraphFlagA()
{
    CExParagraphFormat* format = GetParagraphFormat();
    return format != nullptr && (format->GetFlags() & CExParagraphFormat::kLeft) != 0;
}

void CQuiRichTextBase::SetParagraphFlagA(bool set)
{
    if (CExParagraphFormat* format = GetParagraphFormat())
        format->SetFlags(CExParagraphFormat::kLeft, set);
}

uint8_t CQuiRichTextBase::GetIndent()
{
    CExParagraphFormat* format = GetParagraphFormat();
    return format != nullptr ? format->GetGap() : 0;
}

void CQuiRichTextBase::SetIndent(uint8_t indent)
{
    if (CExParagraphFormat* format = GetParagraphFormat())
        format->SetGap(indent);
}

uint16_t CQuiRichTextBase::GetWidth()
{
    CExParagraphFormat* format = GetParagraphFormat();
    return format != nullptr ? format->GetWidth() : 0;
}

void CQuiRichTextBase::SetWidth(uint16_t width)
{
    if (CExParagraphFormat* format = GetParagraphFormat())
        format->SetWidth(width);
}

bool CQuiRichTextBase::GetBulletFlags(bool* second)
{
    CExParagraphFormat* format = GetParagraphFormat();
    const uint8_t flags = format != nullptr ? format->GetFlags() : 0;
    if (second != nullptr)
        *second = (flags & CExParagraphFormat::kWidenByMargins) != 0;
    return (flags & CExParagraphFormat::kFullHeight) != 0;
}

void CQuiRichTextBase::SetBulletFlags(bool first, bool second)
{
    CExParagraphFormat* format = GetParagraphFormat();
    if (format == nullptr)
        return;
    format->SetFlags(CExParagraphFormat::kFullHeight, first);
    format->SetFlags(CExParagraphFormat::kWidenByMargins, second);
}

const CGPFont* CQuiRichTextBase::GetBulletFont(int* mode)
{
    CExParagraphFormat* format = GetParagraphFormat();
    if (mode != nullptr)
        *mode = format != nullptr ? format->GetNumberMode() : 0;
    return format != nullptr ? format->GetFont() : nullptr;
}

// The format drops its old font before copying the new one, so its own font is copied first.
void CQuiRichTextBase::SetBulletFont(const CGPFont* font, int mode)
{
    CExParagraphFormat* format = GetParagraphFormat();
    if (format == nullptr)
        return;
    std::unique_ptr<CGPFont> copy;
    if (font != nullptr && font == format->GetFont()) {
        copy.reset(font->Clone());
        font = copy.get();
    }
    format->SetNumberMode(mode & 0x3, font);
}
