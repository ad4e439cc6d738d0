/*
 * Runs a panel whose sections are openshut controls seated in a CLKLayoutBox. AddSection builds a
 * section around the given content and returns its seat, which is the handle for removing the
 * section or getting its control later. Single-open mode is nothing more than the presence of
 * m_chooser: switching it creates or drops that object and passes the change to the sections
 * present, while later sections receive it as they are made. The remaining calls hand settings to
 * the box.
 */
#include "gui/controls/composite/CQuiTaskPanel.h"

#include <new>

#include "QUI/IQuiOpenshut.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/controls/common/CQuiOpenshut.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// A section's mode byte, and the size mode its seat takes across the panel.
constexpr uint8_t kSectionMode = 2;
constexpr uint8_t kSectionSizeMode = 7;
constexpr uint8_t kPanelBoxMode = 1;

} // namespace

IQuiControl* CQuiTaskPanel::Create(IBDValueList*)
{
    auto* box = new (std::nothrow) CLKLayoutBox(0, 1);
    if (box != nullptr)
        box->SetSizeModeSelector(kPanelBoxMode);
    return AttachNewControl<CQuiTaskPanel>(box);
}

CQuiTaskPanel::CQuiTaskPanel(CLKLayoutBox* box)
{
    AttachWidget(box);
}

CLKLayoutBox* CQuiTaskPanel::Box() const
{
    return dynamic_cast<CLKLayoutBox*>(GetWidget());
}

// No chooser-provider interface reaches the heads through the widget layer yet, so the
// panel hands its chooser to each section itself: when a section is made, and to every
// section when the chooser is made or let go.
void CQuiTaskPanel::HandChooserToSections(CQuiRadioChooser* chooser)
{
    CLKLayoutBox* box = Box();
    if (box == nullptr)
        return;
    for (IGPWidgetSeatImpl* seat = box->GetFirstSeat(); seat != nullptr; seat = box->GetNextSeat(seat)) {
        // Seats whose control is no openshut are passed over, so other children of the box do no
        // harm here.
        if (auto* section = dynamic_cast<IQuiOpenshut*>(SeatControlOf(seat)))
            section->SetChooser(chooser);
    }
}

IGPWidgetSeat* CQuiTaskPanel::Impl::AddSection(IQuiControl* content, bool userValue)
{
    // Tested before anything is made, so a refused call leaves no section to release.
    if (m_owner->Box() == nullptr || content == nullptr)
        return nullptr;
    IQuiControl* made = CQuiOpenshut::Make(kSectionMode);
    auto* section = dynamic_cast<IQuiOpenshut*>(made);
    if (section == nullptr)
        return nullptr;
    section->SetName("openshut");
    section->SetOpenControl(content);
    // Null while the panel is not single-open, in which case the section starts without a shared
    // chooser.
    section->SetChooser(m_owner->m_chooser.Get());
    IGPWidgetSeat* seat = m_owner->AddChild(section, userValue);
    // The box holds the section now; a section it did not take goes with this reference.
    section->Release();
    if (IGPWidgetSeatImpl* impl = SeatImplOf(seat))
        impl->SetHorzMode(kSectionSizeMode, 0);
    return seat;
}

void CQuiTaskPanel::Impl::RemoveSection(IGPWidgetSeat* seat)
{
    CLKLayoutBox* box = m_owner->Box();
    if (IGPWidgetSeatImpl* own = OwnSeatOf(box, seat))
        box->RemoveSeat(own);
}

IQuiControl* CQuiTaskPanel::Impl::GetSectionControl(IGPWidgetSeat* seat)
{
    // A seat that is not the box's own gives null, so the panel does not hand out controls that
    // sit elsewhere.
    return OwnSeatOf(m_owner->Box(), seat) != nullptr ? SeatControlOf(seat) : nullptr;
}

uint8_t CQuiTaskPanel::Impl::GetDirection()
{
    CLKLayoutBox* box = m_owner->Box();
    return box != nullptr ? box->GetOwnDirection() : 0;
}

void CQuiTaskPanel::Impl::SetBoxMode(uint8_t mode)
{
    if (CLKLayoutBox* box = m_owner->Box())
        box->SetSizeModeSelector(mode);
}

int16_t CQuiTaskPanel::Impl::GetSpacing()
{
    CLKLayoutBox* box = m_owner->Box();
    return box != nullptr ? box->GetSpacing() : 0;
}

void CQuiTaskPanel::Impl::SetSpacing(int16_t spacing)
{
    if (CLKLayoutBox* box = m_owner->Box())
        box->SetSpacing(spacing);
}

CSeatsArrangeSetting* CQuiTaskPanel::Impl::GetArrangeSetting()
{
    CLKLayoutBox* box = m_owner->Box();
    return box != nullptr ? box->GetArrangeSetting(true) : nullptr;
}

void CQuiTaskPanel::Impl::SetSingleOpen(bool single)
{
    // Without this test a second SetSingleOpen(true) would replace the shared chooser with a fresh
    // one.
    if (single == IsSingleOpen())
        return;
    if (single) {
        // Adopt takes over the reference that comes with the new chooser instead of adding one. If
        // none could be made, m_chooser stays null and IsSingleOpen goes on answering false.
        m_owner->m_chooser = RefPtr<CQuiRadioChooser>::Adopt(NewQuiRadioChooser());
        m_owner->HandChooserToSections(m_owner->m_chooser.Get());
        return;
    }
    // The sections are told first, while m_chooser still keeps the chooser alive; only then does
    // the panel drop its own reference.
    m_owner->HandChooserToSections(nullptr);
    m_owner->m_chooser = nullptr;
}

void CQuiTaskPanel::Impl::SetDirection(uint8_t direction)
{
    CLKLayoutBox* box = m_owner->Box();
    if (box == nullptr)
        return;
    box->SetDirection(direction);
    (void)box->RequestArrange();
}
