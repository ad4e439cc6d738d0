#include "gui/layouts/radio/CLQRadio.h"

#include <new>

#include "common/object/RefPtr.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"

namespace {

// The page of the flip that shows the checked look.
constexpr int32_t kRadioCheckedPage = 1;

// The row of an empty seat, a stacked flip of two empty pages and another empty seat;
// null when memory runs out.
RefPtr<CLKLayoutBox> MakeRadioRow()
{
    auto row = RefPtr<CLKLayoutBox>::Adopt(new (std::nothrow) CLKLayoutBox(0, 1));
    auto flip = RefPtr<CLKLayoutFlip>::Adopt(new (std::nothrow) CLKLayoutFlip(false, true, 1));
    if (!row || !flip)
        return {};
    (void)flip->AppendEmptySeat();
    (void)flip->AppendEmptySeat();
    (void)row->AppendEmptySeat();
    (void)row->InsertChild(flip.Get(), false);
    (void)row->AppendEmptySeat();
    return row;
}

} // namespace

CLQRadio::CLQRadio(uint32_t initialCount) : CLQRadioBase(MakeRadioRow().Get(), initialCount) {}

IQXVObject* CLQRadio::Clone(uint32_t)
{
    return new (std::nothrow) CLQRadio(*this, 1);
}

CLKLayoutBox* CLQRadio::GetBox()
{
    return dynamic_cast<CLKLayoutBox*>(GetInnerWidget());
}

CLKLayoutFlip* CLQRadio::GetFlip()
{
    CLKLayoutBox* row = GetBox();
    return row != nullptr ? dynamic_cast<CLKLayoutFlip*>(row->GetWidgetAt(1)) : nullptr;
}

int32_t CLQRadio::SelectPage(int32_t page, bool notify)
{
    CLKLayoutFlip* flip = GetFlip();
    if (flip == nullptr)
        return 0;
    RefPtr<IGPWidgetImpl> protector(this);
    return flip->SetCurrent(page, notify);
}

bool CLQRadio::IsChecked()
{
    CLKLayoutFlip* flip = GetFlip();
    return flip != nullptr && flip->GetIndex() == kRadioCheckedPage;
}

void CLQRadio::SetMargins(int8_t left, int8_t top, int8_t right, int8_t bottom)
{
    if (CLKLayoutBox* row = GetBox())
        row->SetMargins(left, top, right, bottom);
}
