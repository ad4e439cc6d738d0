// The draw steps of the character elements.

#include <algorithm>
#include <climits>
#include <cstring>

#include "GP/IGPSurface.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/richtext/drawing/CExPieceBatch.h"
#include "gui/richtext/drawing/TexterPieces.h"
#include "gui/richtext/elements/MarkElements.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/passes/CExTextRun.h"
#include "gui/richtext/registry/CExTextInstance.h"
#include "gui/richtext/states/CExPasswordStack.h"
#include "gui/richtext/states/CExTabState.h"
#include "gui/richtext/words/GlyphRules.h"

// note [plain runs]
// Nearly every glyph of a drawing continues a run of plain text: the normal show style,
// no equal-width cells, no turned font, no password mask, outside the selection, with no
// piece batch. The first glyph of a run takes the whole draw step, which finds all that
// and marks the run plain (CExTextRun::MarkPlain). Every step that changes the font or
// opens a mask flushes the run first, which clears the mark, so a glyph that meets a
// plain run, the pass's metrics current, only places itself in the row and appends its
// bytes where the run ends; the selection and the hide range, which change without a
// flush, are asked every time. A blank takes this way only without a painter, whose
// blank piece it would skip.

namespace {

// Row alignments that move a glyph inside its row.
constexpr uint8_t kAlignBottom = 1;
constexpr uint8_t kAlignCentre = 2;
constexpr uint8_t kAlignBaseline = 4;
constexpr uint8_t kAlignCentre2 = 7;

CExTextPassword* OpenMask(CExFlowInfo* pass)
{
    CExPasswordStack* masks = pass->FindPasswordStack();
    return masks != nullptr ? masks->GetTop() : nullptr;
}

// The piece batch of the pass when this glyph may join it: only while the text gathers in
// a run, and not for a face that sends the run out on its own (hidden, masked, small caps).
CExPieceBatch* BatchFor(CEtDrawInfo* pass, int style)
{
    CExPieceBatch* batch = pass->m_pieces;
    if (batch == nullptr || pass->m_run == nullptr || !pass->m_run->IsEnabled())
        return nullptr;
    switch (style) {
    case kShowHidden:
    case kShowHidden2:
    case kShowPassword:
    case kShowSmallCaps:
        return nullptr;
    default:
        return OpenMask(pass) == nullptr ? batch : nullptr;
    }
}

// Whether the pass holds a plain run that a glyph outside the selection, any piece batch and
// the hide range only appends itself to, the pass's metrics current (see note [plain runs]).
bool HoldsPlainRun(const CEtDrawInfo* pass)
{
    const CExTextRun* run = pass->m_run;
    return run != nullptr && run->IsPlain() && pass->m_inSelection == 0 && pass->m_pieces == nullptr &&
           pass->m_fontMetricsStale == 0 && !pass->IsHidden();
}

// The faces DrawFace hands straight to DrawGlyph.
bool IsPlainFace(int style)
{
    switch (style) {
    case kShowHidden:
    case kShowHidden2:
    case kShowPassword:
    case kShowSmallCaps:
        return false;
    default:
        return true;
    }
}

// A piece the run's own append refused: the run was full, the piece is on another
// baseline, or it stands apart from the gathered text (a justified row's spread blank, a
// letter spacing). Apart, it joins by its advance, except in a turned font, whose runs the
// surface places by the font's own advances: there the run goes out first.
void AddToRunAfterFlush(CExTextRun& run, IGPSurface* surface, int32_t x, int32_t y, const char* bytes,
                        int32_t length, int32_t nextX, CEtDrawInfo* pass)
{
    if (!run.Continues(x, y) ||
        (run.GetCount() != 0 && x != run.GetNextX() && pass->m_font->GetAngle() % 360 != 0))
        pass->FlushRun(surface);
    run.AddPiece(surface, x, y, bytes, length, pass->m_font);
    run.SetNextX(nextX);
}

// CExTextWord::DrawGlyph in the font's show style, which the caller has read: an open
// password mask draws instead; capitals and equal-width cells apply.
void DrawWordGlyph(CExTextWord& word, IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass, int style)
{
    if (CExTextPassword* mask = OpenMask(pass); mask != nullptr) {
        pass->FlushRun(surface);
        mask->DrawMask(surface, x, y, pass);
        return;
    }
    const CGPFont* font = pass->m_font;
    // Four bytes: the run copies a piece's four bytes whole.
    char capital[CExTextRun::kMaxPieceBytes] = {};
    const bool capitalised =
        (style == kShowCaps || style == kShowSmallCaps) && CapitalIn(style, word.GetBytes(), capital);
    const char* glyph = capitalised ? capital : word.GetBytes();
    CExTextRun* run = pass->m_run;
    if (run != nullptr && font->IsAequilate()) {
        CExTextInstance* pool = GetTextInstance();
        CExTextFewInfo* widths = pool != nullptr ? pool->GetFewInfo() : nullptr;
        const int32_t natural = widths != nullptr ? widths->Get(&word) : 0;
        if (natural != 0 && natural < word.GetBoxWidth()) {
            pass->FlushRun(surface);
            surface->OutputText(x + (word.GetBoxWidth() - natural) / 2, y, glyph, font);
            return;
        }
    }
    if (run != nullptr && run->IsEnabled()) {
        const int32_t length = capitalised ? 1 : word.GetLength();
        if (!run->Append(x, y, glyph, length, x + word.GetBoxWidth()))
            AddToRunAfterFlush(*run, surface, x, y, glyph, length, x + word.GetBoxWidth(), pass);
        // see note [plain runs]
        if (style == kShowNormal && !run->IsPlain() && !font->IsAequilate() && font->GetAngle() % 360 == 0)
            run->MarkPlain();
    } else {
        surface->OutputText(x, y, glyph, font);
    }
}

void DrawFinalGlyph(CExTextWord& word, IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass,
                    int style)
{
    DrawWordGlyph(word, surface, x, y, pass, style);
}

void DrawFinalGlyph(CExTextWordBlank& blank, IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass,
                    int)
{
    blank.DrawGlyph(surface, x, y, pass);
}

} // namespace

int32_t CExTextWordBase::PlaceInRow(int32_t y, CEtDrawInfo* pass)
{
    return PlaceInRow(y, pass, GetHeight(), GetDescent());
}

int32_t CExTextWordBase::PlaceInRow(int32_t y, const CEtDrawInfo* pass, int32_t height, int32_t descent) const
{
    const int32_t shift = GetShift();
    if (shift > 0)
        return y + height - pass->m_rowHeight - shift;
    if (shift < 0)
        return y - shift;
    const int32_t room = pass->m_rowHeight - height;
    switch (pass->m_rowVerticalAlign) {
    case kAlignBottom:
        return y - room;
    case kAlignCentre:
    case kAlignCentre2:
        return y - room / 2;
    case kAlignBaseline:
        return y - (pass->m_rowDescent - descent);
    default:
        return y;
    }
}

void CExTextWordBase::PaintPassword(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    if (GetBoxWidth() == 0)
        return;
    pass->PaintPieceOnBaseline(surface, CGPRect(x, y - pass->m_fontHeight, x + GetBoxWidth(), y), "password");
}

void CExTextWordBase::Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    if (pass == nullptr || pass->m_font == nullptr)
        return;
    // The selection and the lines span the element's whole advance from the pen, at the
    // row's baseline, whatever the glyph's own offset and place in the row.
    const int32_t advance = GetWidth();
    if (advance == 0 || pass->IsHidden()) {
        pass->FlushRun(surface);
        return;
    }
    // Read once for the glyph: the batch and the face both go by it.
    DrawStyled(surface, x, y, pass, advance, pass->m_font->GetShowStyle());
}

// see note [final word steps]: Draw, and for a plain face outside the selection and any
// piece batch, DrawStyled and DrawFace in line with the class known.
// Out of line, so that the plain step before it saves no registers for it.
template <typename Word>
[[gnu::noinline]] void CExTextWordBase::DrawFinal(Word& word, IGPSurface* surface, int32_t x, int32_t y,
                                                  CEtDrawInfo* pass)
{
    if (pass == nullptr || pass->m_font == nullptr)
        return;
    const int32_t advance = word.GetWidth();
    if (advance == 0 || pass->IsHidden()) {
        pass->FlushRun(surface);
        return;
    }
    const int style = pass->m_font->GetShowStyle();
    if (pass->m_inSelection != 0 || pass->m_pieces != nullptr || !IsPlainFace(style)) {
        word.DrawStyled(surface, x, y, pass, advance, style);
        return;
    }
    pass->RefreshMetrics(surface);
    DrawFinalGlyph(word, surface, x + word.GetLeftOffset(),
                   word.PlaceInRow(y, pass, word.GetHeight(), word.GetDescent()), pass, style);
    // Lines are pieces: nothing to draw without a painter.
    if (pass->m_painter != nullptr)
        DrawLinePieces(surface, x, y, advance, pass);
}

bool CExTextWord::AppendPlain(CExTextRun& run, int32_t x, int32_t y, const CEtDrawInfo*)
{
    return run.Append(x, y, m_bytes, m_length, x + GetBoxWidth());
}

bool CExTextWordBlank::AppendPlain(CExTextRun& run, int32_t x, int32_t y, const CEtDrawInfo* pass)
{
    static constexpr char kBlankPiece[CExTextRun::kMaxPieceBytes] = {' '};
    return pass->m_painter == nullptr && run.Append(x, y, kBlankPiece, 1, x + GetBoxWidth());
}

// see note [plain runs]
template <typename Word>
bool CExTextWordBase::DrawPlain(Word& word, IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    if (pass == nullptr || !HoldsPlainRun(pass))
        return false;
    const int32_t advance = word.GetAdvance();
    const int32_t glyphX = x + word.GetLeftOffset();
    if (advance == 0 ||
        !word.AppendPlain(*pass->m_run, glyphX,
                          word.PlaceInRow(y, pass, word.GetBoxHeight(), word.GetBoxDescent()), pass))
        return false;
    if (pass->m_painter != nullptr)
        DrawLinePieces(surface, x, y, advance, pass);
    return true;
}

// note [plain run steps]
// A row's characters are nearly all plain words and blanks that continue a plain run (see
// note [plain runs]), and for them the engine's draw step does nothing but call Draw and
// move the pen by the width: their Place, stretch and distribution steps are the base's,
// which do nothing. The run step takes such characters in one loop, each element's class
// read from its stored mark, and does for each exactly what its DrawPlain and the engine's
// step do, the run's state in locals. What it asks of the pass changes only in a step it
// leaves to the element (a font change, a mask, a skip, the selection's ends), so it asks
// once per run; a glyph that does not join the run (a full run, another baseline, a glyph
// apart, a blank with a painter, a glyph of no advance) stops it and takes its own step,
// which then finds the same and draws it the whole way.
ExPlainRunEnd CExTextWordBase::DrawPlainRun(CSGPEntity* first, const CSGPEntity* end,
                                            const CSGPEntity* terminator, IGPSurface* surface, int32_t& x,
                                            int32_t y, CEtDrawInfo* pass)
{
    if (surface == nullptr || pass == nullptr || !HoldsPlainRun(pass))
        return ExPlainRunEnd{first, 0};
    // A run the last glyph's step filled and sent out is marked plain yet empty: its next
    // glyph starts it anew in its own step.
    const CExTextRun& gathered = *pass->m_run;
    if (gathered.GetCount() == 0)
        return ExPlainRunEnd{first, 0};
    // Without a painter nothing in the loop calls out, and on the row's own baseline (no
    // row alignment, the run on the baseline) an unshifted glyph needs nothing of the pass:
    // the loop's state then stays in registers.
    const uint8_t align = pass->m_rowVerticalAlign;
    const bool rowAligned =
        align == kAlignBottom || align == kAlignCentre || align == kAlignCentre2 || align == kAlignBaseline;
    if (pass->m_painter != nullptr)
        return AppendPlainRun<true, false>(first, end, terminator, surface, x, y, pass);
    if (!rowAligned && gathered.GetY() == y)
        return AppendPlainRun<false, true>(first, end, terminator, surface, x, y, pass);
    return AppendPlainRun<false, false>(first, end, terminator, surface, x, y, pass);
}

template <bool Painted, bool OnBaseline>
ExPlainRunEnd CExTextWordBase::AppendPlainRun(CSGPEntity* first, const CSGPEntity* end,
                                              const CSGPEntity* terminator, IGPSurface* surface, int32_t& x,
                                              int32_t y, CEtDrawInfo* pass)
{
    static constexpr char kBlankPiece[CExTextRun::kMaxPieceBytes] = {' '};
    const int32_t runY = pass->m_run->GetY();
    CExTextRun::Continuation run(*pass->m_run);
    const int32_t before = run.GetCount();
    int32_t penX = x;
    CSGPEntity* e = first;
    for (; e != end && e != terminator; e = e->GetNext()) {
        auto* element = static_cast<CExTextElement*>(e);
        const PlainGlyph glyph = element->GetPlainGlyph();
        // A blank with a painter paints its piece in its own step.
        if (glyph == kPlainNone || (Painted && glyph == kPlainBlank))
            break;
        auto* character = static_cast<CExTextWordBase*>(element);
        const int32_t advance = character->GetAdvance();
        if (advance == 0)
            break;
        // On the baseline a shifted glyph leaves the run; elsewhere each glyph is placed in
        // the row and joins only on the run's baseline.
        if (OnBaseline ? !character->IsUnshifted()
                       : character->PlaceInRow(y, pass, character->GetBoxHeight(),
                                               character->GetBoxDescent()) != runY)
            break;
        const int32_t glyphX = penX + character->GetLeftOffset();
        const int32_t nextX = glyphX + character->GetBoxWidth();
        const bool appended = glyph == kPlainWord
                                  ? run.Append(glyphX, static_cast<CExTextWord*>(character)->GetBytes(),
                                               static_cast<CExTextWord*>(character)->GetLength(), nextX)
                                  : run.Append(glyphX, kBlankPiece, 1, nextX);
        if (!appended)
            break;
        if (Painted)
            DrawLinePieces(surface, penX, y, advance, pass);
        if (__builtin_add_overflow(penX, advance, &penX))
            penX = INT32_MAX;
    }
    const int32_t drawn = run.GetCount() - before;
    run.Close();
    x = penX;
    return ExPlainRunEnd{e, drawn};
}

void CExTextWord::Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    if (!DrawPlain(*this, surface, x, y, pass))
        DrawFinal(*this, surface, x, y, pass);
}

void CExTextWordBlank::Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    if (!DrawPlain(*this, surface, x, y, pass))
        DrawFinal(*this, surface, x, y, pass);
}

void CExTextWordBase::DrawStyled(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass,
                                 int32_t advance, int style)
{
    const int32_t penX = x;
    const int32_t baseline = y;
    const bool selected = pass->m_inSelection != 0;
    if (CExPieceBatch* batch = BatchFor(pass, style); batch != nullptr) {
        batch->BeginGlyph(surface, penX, baseline, advance, pass);
        DrawFace(surface, x, y, pass, style);
        batch->EndGlyph(penX, baseline, advance, pass);
        return;
    }
    if (selected) {
        pass->FlushRun(surface);
        DrawSelectionPiece(surface, penX, baseline, advance, pass, "sel.back");
    }
    DrawFace(surface, x, y, pass, style);
    DrawLinePieces(surface, penX, baseline, advance, pass);
    if (selected) {
        pass->FlushRun(surface);
        DrawSelectionPiece(surface, penX, baseline, advance, pass, "sel.cover");
    }
}

void CExTextWordBase::DrawFace(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass, int style)
{
    CGPFont4Edit* font = pass->m_font;
    bool changed = false;
    // A small capital is drawn in a smaller size: the text gathered so far goes out in
    // the size it was gathered in. Capitals change the size, never the style, and only
    // small capitals change it.
    int32_t old = 0;
    if (style == kShowSmallCaps) {
        pass->FlushRun(surface);
        old = BeginCaps(font, &changed);
    }
    if (changed)
        pass->m_fontMetricsStale = 1;
    pass->RefreshMetrics(surface);
    x += GetLeftOffset();
    y = PlaceInRow(y, pass);
    switch (style) {
    case kShowHidden:
    case kShowHidden2:
        pass->FlushRun(surface);
        break;
    case kShowPassword:
        pass->FlushRun(surface);
        PaintPassword(surface, x, y, pass);
        break;
    default:
        DrawGlyph(surface, x, y, pass);
        break;
    }
    if (old != 0) {
        // The run's text goes out in the font it was gathered in.
        pass->FlushRun(surface);
        font->SetSize(static_cast<uint8_t>(old));
        pass->m_fontMetricsStale = 1;
    }
}

void CExTextWord::DrawGlyph(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    DrawWordGlyph(*this, surface, x, y, pass, pass->m_font->GetShowStyle());
}

void CExTextWordBlank::DrawGlyph(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    const CGPFont* font = pass->m_font;
    CExTextRun* run = pass->m_run;
    // A blank joins the run with its gap in its advance; a turned font places the run's
    // glyphs by its own advances, which know no gap, so there it joins only without one.
    static constexpr char kBlankPiece[CExTextRun::kMaxPieceBytes] = {' '};
    const bool joins = run != nullptr && run->IsEnabled() && OpenMask(pass) == nullptr &&
                       (font->GetAngle() % 360 == 0 || GetGapAfter(font) == 0);
    if (joins) {
        if (!run->Append(x, y, kBlankPiece, 1, x + GetBoxWidth()))
            AddToRunAfterFlush(*run, surface, x, y, kBlankPiece, 1, x + GetBoxWidth(), pass);
    } else {
        pass->FlushRun(surface);
    }
    if (pass->m_painter == nullptr)
        return;
    const auto stretched =
        static_cast<int32_t>(static_cast<float>(GetBoxWidth()) * pass->m_horizontalStretch);
    const CGPRect rect(x, y - GetHeight(), x + stretched - GetGapAfter(font), y - pass->m_fontDescent);
    if (pass->m_pieces != nullptr) {
        if (joins)
            pass->m_pieces->AddBlank(rect);
        else
            pass->PaintNamedPiece(surface, rect, &pass->m_pieces->BlankBag(), pass->m_font);
        return;
    }
    CLQBDPropBag bag(CaseFold::Off);
    pass->PaintPiece(surface, rect, "blank", &bag);
}

bool CExTextWordTab::Place(IGPSurface*, CExFlowInfo* pass, int32_t& x, int32_t&)
{
    if (CExTabState* tabs = pass != nullptr ? pass->GetTabState() : nullptr; tabs != nullptr)
        tabs->PlaceForDraw(GetBoxWidth(), IsCentred(), &x);
    return false;
}

void CExTextWordTab::Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    const CExTabState* tabs = pass != nullptr ? pass->FindTabState() : nullptr;
    CExTextWordBase::Draw(surface, IsCentred() && tabs != nullptr ? x + tabs->GetPendingOffset() : x, y,
                          pass);
}

void CExTextWordTab::DrawGlyph(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    pass->FlushRun(surface);
    CExTabState* tabs = pass->GetTabState();
    if (pass->m_painter == nullptr || tabs == nullptr)
        return;
    const int32_t width = GetBoxWidth();
    CLQBDPropBag bag(CaseFold::Off);
    const int32_t baseline = pass->m_fontDescent;
    const int32_t style = tabs->GetStyle();
    bag.SetInt("baseline", &baseline);
    bag.SetInt("style", &style);
    const int32_t top = y - GetHeight();
    int32_t last = 1;
    if (IsCentred()) {
        // One half in the room before the centred text, the other in the room after it,
        // which ends where the tab ended before the text took from it.
        const int32_t after = width / 2;
        const int32_t stop = std::max(m_centreStop, width);
        last = 0;
        bag.SetInt("last", &last);
        pass->PaintPiece(surface, CGPRect(x, top, x + width - after, y), "tab", &bag);
        last = 1;
        bag.SetInt("last", &last);
        pass->PaintPiece(surface, CGPRect(x + stop - after, top, x + stop, y), "tab", &bag);
        return;
    }
    bag.SetInt("last", &last);
    pass->PaintPiece(surface, CGPRect(x, top, x + width, y), "tab", &bag);
}

void CExTextWordCr::Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    if (pass == nullptr || pass->m_font == nullptr)
        return;
    pass->FlushRun(surface);
    if (pass->IsHidden())
        return;
    pass->RefreshMetrics(surface);
    y = PlaceInRow(y, pass);
    x += GetLeftOffset();
    switch (pass->m_font->GetShowStyle()) {
    case kShowHidden:
    case kShowHidden2:
        return;
    case kShowPassword:
        PaintPassword(surface, x, y, pass);
        return;
    default:
        if (GetBoxWidth() != 0)
            pass->PaintPieceOnBaseline(surface, CGPRect(x, y - pass->m_fontHeight, x + GetBoxWidth(), y),
                                       "enter");
        return;
    }
}

void CExTextHiChar::Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    if (pass == nullptr || pass->m_font == nullptr || surface == nullptr)
        return;
    pass->FlushRun(surface);
    surface->OutputHiChar(x + GetLeftOffset(), y, static_cast<char>(m_byte), pass->m_font);
}
