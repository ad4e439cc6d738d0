/*
 * Serves the buddy calls by fetching the buddy widget anew each time and passing the work to it.
 * Every access goes through the virtual GetBuddyWidget, so a kind that overrides it redirects the
 * layouter, the wrapped control and the spacings together. The calls by name go to the buddy table
 * held since construction.
 */
#include "gui/toolkit/bases/CQuiBuddy.h"

#include "QUI/IQuiConfiger.h"
#include "gui/toolkit/bases/BaseTables.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/widgets/buddy/CLQWidgetBuddy.h"

CQuiBuddy::CQuiBuddy() : m_table(HoldBaseTable(kQuiBuddyTable)) {}

CQuiBuddy::~CQuiBuddy() = default;

CLQWidgetBuddy* CQuiBuddy::GetBuddyWidget()
{
    return dynamic_cast<CLQWidgetBuddy*>(GetWidget());
}

IGPLayouterBuddy* CQuiBuddy::GetLayouter()
{
    CLQWidgetBuddy* buddy = GetBuddyWidget();
    return buddy != nullptr ? buddy->GetLayouter() : nullptr;
}

void CQuiBuddy::SetLayouter(IGPLayouterBuddy* layouter)
{
    if (CLQWidgetBuddy* buddy = GetBuddyWidget())
        buddy->SetLayouter(layouter);
}

IQuiControl* CQuiBuddy::GetControl()
{
    CLQWidgetBuddy* buddy = GetBuddyWidget();
    return buddy != nullptr ? ControlFromWidget(buddy->GetWrappedWidget(), false) : nullptr;
}

void CQuiBuddy::SetControlBody(IQuiControl* control)
{
    if (CLQWidgetBuddy* buddy = GetBuddyWidget())
        buddy->SetWrappedWidget(WidgetFromControl(control));
}

uint32_t CQuiBuddy::GetOptions()
{
    CLQWidgetBuddy* buddy = GetBuddyWidget();
    if (buddy == nullptr)
        return 0;
    uint32_t options = 0;
    // Packs four spacings into one word, side 0 in the lowest byte, by starting at side 3 and
    // shifting up. Sides 0 to 3 holding 1, 2, 3, 4 give 0x04030201. The cast to uint8_t stops a
    // negative spacing from spreading its sign over the other bytes: -1 becomes 0xFF.
    for (int side = 3; side >= 0; --side)
        options = (options << 8) | static_cast<uint8_t>(buddy->GetHelper().GetSpacing(side));
    return options;
}

void CQuiBuddy::SetOptions(int8_t left, int8_t top, int8_t right, int8_t bottom)
{
    if (CLQWidgetBuddy* buddy = GetBuddyWidget())
        buddy->GetHelper().SetOptions(left, top, right, bottom);
}

int CQuiBuddy::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    // Null stands where a register function would go, as the buddy table has methods but no
    // properties of its own to fill in.
    return SetThroughBaseTable(m_table.Get(), nullptr, this, name, value, extra);
}

int CQuiBuddy::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result, uintptr_t extra)
{
    return CallThroughBaseTable(m_table.Get(), RegisterBuddyMethods, this, name, arguments, result, extra);
}
