// The collapsible sections of a text: the start measures as its expand button (or not at
// all) and enters the pass's collapse state; the end leaves it.

#include "gui/richtext/embedded/Sections.h"

#include <algorithm>
#include <new>

#include "GP/IGPSurface.h"
#include "GP/IGPWidget2.h"
#include "common/graphics/CGPRect.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/states/OpenshutState.h"

// Puts a collapsible section's start and end marks into the layout and draws the start's button.
// The start's Measure enters the section in the pass's OpenshutState, keeps the returned state of
// the surroundings in the button and decides from it whether the button is hidden. GetWidth,
// GetHeight and Draw only read that decision, so they depend on an earlier Measure. The end's
// Measure leaves the section, so start and end must be measured in text order. A change of the
// open state refreshes the owner widget.
CExTextOpenshutExpand::CExTextOpenshutExpand(IGPWidget2* owner, int32_t width, bool ownFlag)
    : CGPActionButtonExpand(owner),
      m_flags(static_cast<uint8_t>((ownFlag ? kOwnFlag : 0) | (width < 0 ? kAutoWidth : 0))),
      m_width(static_cast<uint8_t>(std::clamp(width, 0, 255)))
{
}

void CExTextOpenshutExpand::SetOpen(bool open)
{
    // The base takes the new state first, so that a layout started by the refresh already sees it.
    CGPActionButtonExpand::SetOpen(open);
    if (GetOwner() != nullptr)
        GetOwner()->Refresh(true);
}

void CExTextOpenshutExpand::SetFlag(uint8_t flag, bool set)
{
    m_flags = static_cast<uint8_t>(set ? (m_flags | flag) : (m_flags & ~flag));
}

void CExTextOpenshutExpand::SetButtonWidth(int32_t width)
{
    // The width is kept in a byte: 300 becomes 255 and -1 becomes 0. The automatic flag stays as
    // it was.
    m_width = static_cast<uint8_t>(std::clamp(width, 0, 255));
}

CExTextOpenshut::CExTextOpenshut(IGPWidget2* owner, int32_t width, bool ownFlag)
    : m_button(RefPtr<CExTextOpenshutExpand>::Adopt(new (std::nothrow)
                                                        CExTextOpenshutExpand(owner, width, ownFlag)))
{
}

CExTextOpenshut::CExTextOpenshut(const CExTextOpenshut& other) : CExTextElement(other)
{
    CExTextOpenshutExpand* model = other.m_button.Get();
    if (model == nullptr)
        return;
    // Passing -1 is what sets the automatic flag in the copy; it also leaves width 0, so the
    // measured width is put back below.
    const int32_t width = model->HasFlag(CExTextOpenshutExpand::kAutoWidth) ? -1 : model->GetButtonWidth();
    m_button = RefPtr<CExTextOpenshutExpand>::Adopt(new (std::nothrow) CExTextOpenshutExpand(
        model->GetOwner(), width, model->HasFlag(CExTextOpenshutExpand::kOwnFlag)));
    if (m_button.Get() != nullptr) {
        m_button->SetButtonWidth(model->GetButtonWidth());
        // SetOpen would refresh the owner in the middle of a copy. The saved state and the hidden
        // flag are not copied; the next Measure sets them.
        m_button->StoreOpenState(model->IsOpen());
    }
}

CExTextOpenshut::~CExTextOpenshut()
{
    if (m_button.Get() != nullptr)
        m_button->SetOwner(nullptr);
}

int32_t CExTextOpenshut::GetWidth()
{
    if (m_button.Get() == nullptr || m_button->HasFlag(CExTextOpenshutExpand::kHidden))
        return 0;
    return m_button->GetButtonWidth();
}

int32_t CExTextOpenshut::GetHeight()
{
    return GetWidth() != 0 ? kButtonHeight : 0;
}

IQXVObject* CExTextOpenshut::Clone(uint32_t)
{
    return new (std::nothrow) CExTextOpenshut(*this);
}

// Collapsed inside a shown context, the section shows its button; expanded, or inside a
// hidden context, it takes no room.
void CExTextOpenshut::Measure(IGPSurface* surface, CEtCalcInfo* pass)
{
    if (pass == nullptr || m_button.Get() == nullptr)
        return;
    // One element can be measured more than once; entering again would nest the section in itself.
    if (pass->m_elementMeasured == 0) {
        pass->m_elementMeasured = 1;
        const uint8_t state = m_button->IsOpen() ? OpenshutState::kShown : OpenshutState::kHidden;
        OpenshutState* sections = pass->GetOpenshutState();
        if (sections != nullptr)
            m_button->SetSavedState(
                sections->EnterSection(this, state, m_button->HasFlag(CExTextOpenshutExpand::kOwnFlag)));
    }
    if (m_button->IsOpen() || m_button->GetSavedState() != OpenshutState::kShown) {
        m_button->SetFlag(CExTextOpenshutExpand::kHidden, true);
        pass->Report(0, 0, 0, 0, 0);
        return;
    }
    const bool automatic = m_button->HasFlag(CExTextOpenshutExpand::kAutoWidth);
    // A width already measured is kept until the pass remeasures; 0 means not measured yet.
    if (automatic && surface != nullptr && pass->m_font != nullptr &&
        (pass->m_remeasure != 0 || m_button->GetButtonWidth() == 0)) {
        int size[2] = {0, 0};
        surface->MeasureText("A", pass->m_font, size);
        m_button->SetButtonWidth(size[0]);
    }
    m_button->SetFlag(CExTextOpenshutExpand::kHidden, false);
    pass->Report(m_button->GetButtonWidth(), kButtonHeight, 0, 0, 0);
}

void CExTextOpenshut::Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    const int32_t width = GetWidth();
    if (pass == nullptr || width == 0 || pass->m_painter == nullptr)
        return;
    pass->FlushRun(surface);
    // The piece spans the whole row height above y, not kButtonHeight: x 10, y 40, width 8 and row
    // height 16 give (10, 24, 18, 40).
    pass->PaintPieceOnBaseline(surface, CGPRect(x, y - pass->m_rowHeight, x + width, y), "collapse");
}

IQXVObject* CExTextUnopenshut::Clone(uint32_t)
{
    return new (std::nothrow) CExTextUnopenshut(*this);
}

void CExTextUnopenshut::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (pass == nullptr || pass->m_elementMeasured != 0)
        return;
    // Marked first, so that one start is matched by one leave.
    pass->m_elementMeasured = 1;
    if (OpenshutState* sections = pass->FindOpenshutState(); sections != nullptr)
        sections->LeaveSection();
    pass->m_fontChanged = 1;
}
