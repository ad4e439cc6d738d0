// The paired marks of a text: tab settings, pauses, hyperlinks and tooltips. Each start
// changes a state of the pass and its end puts it back.

#include "gui/richtext/embedded/PairedMarks.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "CO/ICOPlatform.h"
#include "gui/richtext/attributes/CExAttributeStacks.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/embedded/ObjectElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/scanners/EllipsisScanners.h"
#include "gui/richtext/states/CExTabState.h"
#include "gui/richtext/states/OpenParents.h"

namespace {

// Applies paired marks to the state of a pass. Measure steps run under FirstMeasure and change the
// layout pass; tab settings, pauses and links also have a draw step for the drawing pass. Tab
// settings are pushed and popped, pauses overwrite a flag, and links and tooltips enter and leave
// the open parents. Their Resume does this without the once-per-element guard. A link's draw step
// also pushes a temporary colour and underline, which its end closes under the same key.
constexpr uint32_t kLinkClick = 2;
constexpr int64_t kLinkUnderline = 1;

// A mark's measure step runs once per pass: false when it already ran.
bool FirstMeasure(CEtCalcInfo* pass)
{
    // A null pass counts as already measured, so a caller that gets true may use the pass without
    // checking it again.
    if (pass == nullptr || pass->m_elementMeasured != 0)
        return false;
    pass->m_elementMeasured = 1;
    return true;
}

void EnterTabSetting(CExFlowInfo* pass, const CExTextTabSetting& setting)
{
    // The three values are handed over, not the mark itself, and the matching PopSetting needs no
    // reference to the mark that pushed them.
    if (CExTabState* tabs = pass->GetTabState(); tabs != nullptr)
        tabs->PushSetting(setting.GetTabWidth(), setting.GetTabMode(), setting.GetTabStyle());
}

void LeaveTabSetting(CExFlowInfo* pass)
{
    if (CExTabState* tabs = pass->FindTabState(); tabs != nullptr)
        tabs->PopSetting();
}

// Mark is deduced from the caller's *this, so the copy has the class of the calling mark. The
// result is null when the allocation fails.
template <typename Mark> IQXVObject* CloneMarkOf(Mark& mark)
{
    return new (std::nothrow) Mark(mark);
}

} // namespace

IQXVObject* CExTextTabSetting::Clone(uint32_t)
{
    return CloneMarkOf(*this);
}

void CExTextTabSetting::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (FirstMeasure(pass))
        EnterTabSetting(pass, *this);
}

void CExTextTabSetting::Draw(IGPSurface*, int32_t, int32_t, CEtDrawInfo* pass)
{
    if (pass != nullptr)
        EnterTabSetting(pass, *this);
}

IQXVObject* CExTextUntabSetting::Clone(uint32_t)
{
    return CloneMarkOf(*this);
}

void CExTextUntabSetting::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (FirstMeasure(pass))
        LeaveTabSetting(pass);
}

void CExTextUntabSetting::Draw(IGPSurface*, int32_t, int32_t, CEtDrawInfo* pass)
{
    if (pass != nullptr)
        LeaveTabSetting(pass);
}

IQXVObject* CExTextPauseDistribute::Clone(uint32_t)
{
    return CloneMarkOf(*this);
}

void CExTextPauseDistribute::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (!FirstMeasure(pass))
        return;
    // The start and the end of a pause are the same class, told apart by m_pause, and both are
    // recorded in the mark list.
    if (pass->m_markList != nullptr)
        pass->m_markList->Push(this);
    pass->m_distributionPaused = m_pause;
    // An ending pause starts the count again, so runs counted before it do not carry over into the
    // text that follows.
    if (m_pause == 0)
        pass->m_runCounter = 0;
}

void CExTextPauseDistribute::Draw(IGPSurface*, int32_t, int32_t, CEtDrawInfo* pass)
{
    if (pass == nullptr)
        return;
    // Flag and counter change just as in Measure, so that drawing meets the same state at this
    // mark as the layout did; the mark list is left to the layout.
    pass->m_distributionPaused = m_pause;
    if (m_pause == 0)
        pass->m_runCounter = 0;
}

IQXVObject* CExTextPauseInterval::Clone(uint32_t)
{
    return CloneMarkOf(*this);
}

void CExTextPauseInterval::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (FirstMeasure(pass))
        pass->m_intervalPaused = m_pause;
}

void CExTextPauseInterval::Draw(IGPSurface* surface, int32_t, int32_t, CEtDrawInfo* pass)
{
    if (pass == nullptr)
        return;
    // In drawing the setting lives in the font, so the pending run is flushed first; otherwise
    // text from before the mark would be drawn with the new setting.
    pass->FlushRun(surface);
    if (pass->m_font != nullptr)
        pass->m_font->SetIntervalPaused(m_pause != 0);
}

CExTextHyperLink::CExTextHyperLink(int32_t kind, const char* target)
    : m_kind(kind), m_target(CopyElementText(target))
{
}

CExTextHyperLink::CExTextHyperLink(const CExTextHyperLink& other)
    : CExTextParent(other), m_kind(other.m_kind), m_target(CopyElementText(other.m_target))
{
}

CExTextHyperLink::~CExTextHyperLink()
{
    // The target comes from CopyElementText and is released with free, not delete. Each copy of a
    // link holds its own string.
    std::free(m_target);
}

IQXVObject* CExTextHyperLink::Clone(uint32_t)
{
    return CloneMarkOf(*this);
}

void CExTextHyperLink::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (!FirstMeasure(pass))
        return;
    // The last argument is the difference from Resume: false where the link is met in the layout,
    // true where it is entered again.
    if (OpenParents* parents = pass->GetOpenParents(); parents != nullptr)
        parents->Enter(OpenParents::kHyperlink, this, false);
}

void CExTextHyperLink::Resume(CExFlowInfo* pass)
{
    if (OpenParents* parents = pass != nullptr ? pass->GetOpenParents() : nullptr; parents != nullptr)
        parents->Enter(OpenParents::kHyperlink, this, true);
}

void CExTextHyperLink::Draw(IGPSurface* surface, int32_t, int32_t, CEtDrawInfo* pass)
{
    CExAttributeStacks* stacks = pass != nullptr ? pass->GetAttributeStacks() : nullptr;
    if (stacks == nullptr || pass->m_font == nullptr)
        return;
    // Text gathered before the link must go out before the font changes, or it would take on the
    // link's colour and underline.
    pass->FlushRun(surface);
    std::unique_ptr<CExFontBase> color(new (std::nothrow) CExFontColorText(kLinkColor));
    std::unique_ptr<CExFontBase> underline(new (std::nothrow) CExFontUnderline(kLinkUnderline));
    // The loop goes over pointers because a unique_ptr cannot be copied into the list. If one
    // allocation failed, that attribute is skipped and the other still applies.
    for (std::unique_ptr<CExFontBase>* temporary : {&color, &underline}) {
        if (*temporary == nullptr)
            continue;
        (*temporary)->ApplyToFont(surface, pass->m_font, stacks);
        // The stacks own a pushed temporary until the end (or the pass) deletes it.
        if (stacks->Push((*temporary)->GetKind(), temporary->get(), CExAttributeStacks::kLinkKey))
            temporary->release();
    }
    pass->m_fontMetricsStale = 1;
}

bool CExTextHyperLink::OnAction(uint32_t event, const CGPPoint*, uintptr_t, CExFlowInfo* pass)
{
    // A link of kind kNoAction still gets its look and its place among the open parents, but a
    // click does nothing.
    if (event != kLinkClick || m_kind == kNoAction)
        return false;
    if (ICOPlatform* platform = PlatformForTextAction(pass); platform != nullptr)
        platform->OpenShellTarget(m_kind, GetTarget()); // a refusal is not reported
    return false;
}

IQXVObject* CExTextUnhyperLink::Clone(uint32_t)
{
    return CloneMarkOf(*this);
}

void CExTextUnhyperLink::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    // The end mark shares Resume with its measure step, since leaving the open link is all that
    // either has to do.
    if (FirstMeasure(pass))
        Resume(pass);
}

void CExTextUnhyperLink::Resume(CExFlowInfo* pass)
{
    if (OpenParents* parents = pass != nullptr ? pass->GetOpenParents() : nullptr; parents != nullptr)
        parents->Leave(OpenParents::kHyperlink);
}

void CExTextUnhyperLink::Draw(IGPSurface* surface, int32_t, int32_t, CEtDrawInfo* pass)
{
    CExAttributeStacks* stacks = pass != nullptr ? pass->GetAttributeStacks() : nullptr;
    if (stacks == nullptr)
        return;
    // Flushed while the link's attributes are still in the font, so the last run of the link keeps
    // its look.
    pass->FlushRun(surface);
    // Both temporaries were pushed under kLinkKey, and closing by kind and that key picks out the
    // link's entries from others of the same kind.
    stacks->Close(surface, pass->m_font, kExKindFontColorText, CExAttributeStacks::kLinkKey, true);
    stacks->Close(surface, pass->m_font, kExKindFontUnderline, CExAttributeStacks::kLinkKey, true);
    pass->m_fontMetricsStale = 1;
}

IQXVObject* CExTextTooltip::Clone(uint32_t)
{
    return CloneMarkOf(*this);
}

void CExTextTooltip::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (!FirstMeasure(pass))
        return;
    // Links and tooltips are entered under different slots, so a tooltip can lie inside a link, or
    // the reverse, and each end leaves only its own.
    if (OpenParents* parents = pass->GetOpenParents(); parents != nullptr)
        parents->Enter(OpenParents::kTooltip, this, false);
}

void CExTextTooltip::Resume(CExFlowInfo* pass)
{
    if (OpenParents* parents = pass != nullptr ? pass->GetOpenParents() : nullptr; parents != nullptr)
        parents->Enter(OpenParents::kTooltip, this, true);
}

IQXVObject* CExTextUntooltip::Clone(uint32_t)
{
    return CloneMarkOf(*this);
}

void CExTextUntooltip::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (FirstMeasure(pass))
        Resume(pass);
}

void CExTextUntooltip::Resume(CExFlowInfo* pass)
{
    // Leave names the slot and not a mark, so an end needs no pointer to the tooltip it closes.
    if (OpenParents* parents = pass != nullptr ? pass->GetOpenParents() : nullptr; parents != nullptr)
        parents->Leave(OpenParents::kTooltip);
}
