/*
 * Gives callers access to one paragraph's format by passing each call on to its header, so the
 * setter keeps no values of its own and reads show the header's present state. Alignment and
 * indents set while the texter has an edit state take the way through its command history; the
 * other changes reach the header at once. The functions at both ends of the file make the setter,
 * and Destroy ends it.
 */
#include "gui/richtext/setters/CEtParagraphSeter.h"

#include <new>

#include "common/graphics/CGPFont.h"
#include "gui/richtext/commands/CExEditCommandPara.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/elements/RowHeaders.h"

// Defined here, beside the class it makes. The caller gets null when memory runs out and otherwise
// has to end the setter with Destroy.
IGPTextParaSeter* CExTextRowHeaderRichEx::CreateParaSeter(CExTexter* texter)
{
    return new (std::nothrow) CEtParagraphSeter(texter, this);
}

CEtParagraphSeter::CEtParagraphSeter(CExTexter* texter, CExTextRowHeaderRichEx* paragraph)
    : m_texter(texter), m_paragraph(paragraph)
{
}

// Clears the two borrowed pointers; neither the texter nor the header is deleted.
CEtParagraphSeter::~CEtParagraphSeter()
{
    m_texter = nullptr;
    m_paragraph = nullptr;
}

int32_t CEtParagraphSeter::GetAlign(int which)
{
    return m_paragraph->GetAlign(which);
}

// While the texter is edited the change is a command, so Ctrl+Z takes it back; the
// history runs the command at once.
void CEtParagraphSeter::SetAlign(int which, int32_t value)
{
    if (CExEditState* state = m_texter != nullptr ? m_texter->GetEditState() : nullptr; state != nullptr) {
        // The command takes both numbers as bytes, so 0 to 255 arrive unchanged.
        state->PushCommand(new (std::nothrow) CExEditCommandParaAlign(
            m_texter, m_paragraph, static_cast<uint8_t>(which), static_cast<uint8_t>(value)));
        // The history has already run the command, so going on would set the alignment a second
        // time, outside of it.
        return;
    }
    m_paragraph->SetAlign(which, value);
}

int32_t CEtParagraphSeter::GetScanMode()
{
    return m_paragraph->GetScanMode();
}

void CEtParagraphSeter::SetScanMode(int32_t mode)
{
    m_paragraph->SetScanMode(mode);
}

int32_t CEtParagraphSeter::GetIndent(int index)
{
    return m_paragraph->GetIndent(index);
}

void CEtParagraphSeter::SetIndents(int index, int32_t value)
{
    // The same two ways as in SetAlign: a command while there is an edit state, otherwise the
    // header itself.
    if (CExEditState* state = m_texter != nullptr ? m_texter->GetEditState() : nullptr; state != nullptr) {
        state->PushCommand(new (std::nothrow) CExEditCommandParaIndents(
            m_texter, m_paragraph, static_cast<uint8_t>(index), static_cast<uint8_t>(value)));
        return;
    }
    m_paragraph->SetIndent(index, value);
}

// Steps never go below 0, and an increase from 127 stays 127 rather than wrapping to a
// negative byte that would then fall back to 0.
void CEtParagraphSeter::StepIndent(int index, bool increase)
{
    // The step starts from the header's present value and is written straight back, without a
    // command even while the texter is edited; SetIndents is the way that can be undone.
    const int32_t old = m_paragraph->GetIndent(index);
    int32_t stepped = increase ? old + 1 : old - 1;
    if (stepped > 127)
        stepped = 127;
    if (stepped < 0)
        stepped = 0;
    m_paragraph->SetIndent(index, stepped);
}

int32_t CEtParagraphSeter::GetBulletType()
{
    return m_paragraph->GetBulletType();
}

void CEtParagraphSeter::SetBulletType(int32_t type)
{
    m_paragraph->SetBulletType(type);
}

bool CEtParagraphSeter::GetHangingBullet()
{
    return m_paragraph->IsHangingBullet();
}

void CEtParagraphSeter::SetHangingBullet(bool hanging)
{
    m_paragraph->SetHangingBullet(hanging);
}

CGPFont* CEtParagraphSeter::GetBulletFont()
{
    return m_paragraph->GetBulletFont();
}

void CEtParagraphSeter::SetBulletFont(const CGPFont* font)
{
    // The content is copied into the font the header already has, so the header does not hold on
    // to the caller's font object.
    m_paragraph->GetBulletFont()->CopyFrom(font);
}

IQXVObject* CEtParagraphSeter::GetPlacer()
{
    return m_paragraph->GetPlacer();
}

void CEtParagraphSeter::SetPlacer(IQXVObject* placer)
{
    m_paragraph->SetPlacer(placer);
}

bool CEtParagraphSeter::GetJustifyHeader()
{
    return m_paragraph->TakesPartInJustification();
}

void CEtParagraphSeter::SetJustifyHeader(bool takesPart)
{
    m_paragraph->SetTakesPartInJustification(takesPart);
}

bool CEtParagraphSeter::GetKeepHeader()
{
    return m_paragraph->KeepsHeader();
}

void CEtParagraphSeter::SetKeepHeader(bool keep)
{
    m_paragraph->SetKeepsHeader(keep);
}

int32_t CEtParagraphSeter::GetSpacing(int which)
{
    return m_paragraph->GetSpacing(which);
}

void CEtParagraphSeter::SetSpacing(int which, int32_t value)
{
    m_paragraph->SetSpacing(which, value);
}

int32_t CEtParagraphSeter::GetUserNibble1()
{
    return m_paragraph->GetUserNibble1();
}

void CEtParagraphSeter::SetUserNibble1(int32_t value)
{
    m_paragraph->SetUserNibble1(value);
}

bool CEtParagraphSeter::GetKeepLetterSpacing()
{
    // What the interface calls letter spacing is the leading spacing flag of the header;
    // SetKeepLetterSpacing writes the same flag.
    return m_paragraph->KeepsLeadingSpacing();
}

void CEtParagraphSeter::SetKeepLetterSpacing(bool keep)
{
    m_paragraph->SetKeepsLeadingSpacing(keep);
}

int32_t CEtParagraphSeter::GetOpenshut()
{
    return m_paragraph->GetOpenshut();
}

void CEtParagraphSeter::SetOpenshut(int32_t nibble)
{
    m_paragraph->SetOpenshut(nibble);
}

int32_t CEtParagraphSeter::GetUserNibble2()
{
    return m_paragraph->GetUserNibble2();
}

void CEtParagraphSeter::SetUserNibble2(int32_t nibble)
{
    m_paragraph->SetUserNibble2(nibble);
}

int32_t CEtParagraphSeter::GetTabWidth()
{
    return m_paragraph->GetTabWidth();
}

void CEtParagraphSeter::SetTabWidth(int32_t width)
{
    // The header takes width, mode and style in one call, so the two that do not change are read
    // back and passed again. Going from width 4 to 8 this way leaves mode and style as they were.
    m_paragraph->SetTab(width, m_paragraph->GetTabMode(), m_paragraph->GetTabStyle());
}

int32_t CEtParagraphSeter::GetTabMode()
{
    return m_paragraph->GetTabMode();
}

void CEtParagraphSeter::SetTabMode(int32_t mode)
{
    // Width and style are passed again for the same reason as in SetTabWidth.
    m_paragraph->SetTab(m_paragraph->GetTabWidth(), mode, m_paragraph->GetTabStyle());
}

int32_t CEtParagraphSeter::GetTabStyle()
{
    return m_paragraph->GetTabStyle();
}

void CEtParagraphSeter::SetTabStyle(int32_t style)
{
    // Here width and mode are the two that are kept.
    m_paragraph->SetTab(m_paragraph->GetTabWidth(), m_paragraph->GetTabMode(), style);
}

CGPFont* CEtParagraphSeter::GetParagraphFont()
{
    return m_paragraph->GetParagraphFont();
}

void CEtParagraphSeter::ResetParagraphFont()
{
    // Resets the header's font in place; the header keeps the same font object.
    m_paragraph->GetParagraphFont()->Reset();
}

CGPBorderPens* CEtParagraphSeter::NewBorder()
{
    // The header makes the border first and is then asked for it, so the caller works on the
    // header's own pens. NewShading and NewCover follow the same order.
    m_paragraph->NewBorder();
    return m_paragraph->GetBorder();
}

void CEtParagraphSeter::ClearBorder()
{
    m_paragraph->ClearBorder();
}

int32_t CEtParagraphSeter::GetBorderSide(int side)
{
    return m_paragraph->GetBorderSide(side);
}

void CEtParagraphSeter::SetBorderSide(int side, int32_t value)
{
    m_paragraph->SetBorderSide(side, value);
}

CGPBrush* CEtParagraphSeter::NewShading()
{
    m_paragraph->NewShading();
    return m_paragraph->GetShading();
}

void CEtParagraphSeter::ClearShading()
{
    m_paragraph->ClearShading();
}

CGPBrush* CEtParagraphSeter::NewCover()
{
    m_paragraph->NewCover();
    return m_paragraph->GetCover();
}

void CEtParagraphSeter::ClearCover()
{
    m_paragraph->ClearCover();
}

void CEtParagraphSeter::CopyFormat(IExParagraphFormatSource* source)
{
    // Copies straight into the header and pushes no command, so the texter's history does not
    // record it, even for alignment and indents.
    m_paragraph->CopyFormat(source);
}

bool CEtParagraphSeter::EqualsFormat(IExParagraphFormatSource* source)
{
    return m_paragraph->EqualsFormat(source);
}

void CEtParagraphSeter::Destroy()
{
    // Needs a setter made with new, as CreateParaSeter does. The pointer is dead after this call.
    delete this;
}

IGPTextParaSeter* CreateCurrentParagraphSeter(CExTexter* texter)
{
    if (texter == nullptr)
        return nullptr;
    CSGPEntity* paragraph = texter->GetCaretParagraph();
    // Without a caret paragraph the search takes over; a null start asks for the last paragraph of
    // the texter.
    if (paragraph == nullptr)
        paragraph = texter->FindParagraphHeader(nullptr);
    // The cast gives null both for no paragraph at all and for a header of another kind, so one
    // test below covers the two cases.
    auto* header = dynamic_cast<CExTextRowHeaderRichEx*>(paragraph);
    return header != nullptr ? header->CreateParaSeter(texter) : nullptr;
}
