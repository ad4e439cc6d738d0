#include "gui/layouts/text/base/LabelAccessKey.h"

#include "common/object/RefPtr.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/layouts/menu/CLQMenu.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetTree.h"

namespace {

// The widgets whose caption a label can be: they act on its access key.
bool IsCaptioned(IGPWidgetImpl* widget)
{
    return dynamic_cast<CLQButton*>(widget) != nullptr ||
           dynamic_cast<CLQMenu::CMenuItemMouser*>(widget) != nullptr;
}

// The widgets that act on an access key of their own. A focuser around the label itself
// is not one: forms wrap every control in a focuser, the label's too.
bool TakesAccessKeys(IGPWidgetImpl* widget)
{
    return IsCaptioned(widget) || dynamic_cast<CLQFocuser*>(widget) != nullptr;
}

IGPWidgetImpl* ParentOf(IGPWidgetImpl* widget)
{
    return WidgetBaseOf(widget->GetParent());
}

// The widget itself when it takes access keys, else the first of its descendants that does,
// depth first.
IGPWidgetImpl* FirstTakerIn(IGPWidgetImpl* widget)
{
    if (TakesAccessKeys(widget))
        return widget;
    IGPWidgetImpl* found = nullptr;
    (void)FindChildWhere(widget, [&found](IGPWidgetImpl* child) {
        found = FirstTakerIn(child);
        return found != nullptr;
    });
    return found;
}

// The first taker after the widget among its parent's later children and their subtrees.
IGPWidgetImpl* FirstTakerAfter(IGPWidgetImpl* parent, IGPWidgetImpl* widget)
{
    bool past = false;
    IGPWidgetImpl* found = nullptr;
    (void)FindChildWhere(parent, [&](IGPWidgetImpl* child) {
        if (!past) {
            past = child == widget;
            return false;
        }
        found = FirstTakerIn(child);
        return found != nullptr;
    });
    return found;
}

} // namespace

char AccessLetterOf(const char* text, char prefix)
{
    if (text == nullptr || prefix == 0)
        return 0;
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at != prefix)
            continue;
        if (at[1] != prefix)
            return at[1];
        ++at; // a doubled prefix shows one prefix character and marks nothing
    }
    return 0;
}

IGPWidgetImpl* FindLabelledWidget(IGPWidgetImpl* label)
{
    if (label == nullptr)
        return nullptr;
    for (IGPWidgetImpl* up = ParentOf(label); up != nullptr; up = ParentOf(up)) {
        if (IsCaptioned(up))
            return up;
    }
    for (IGPWidgetImpl* at = label; IGPWidgetImpl* parent = ParentOf(at); at = parent) {
        if (IGPWidgetImpl* found = FirstTakerAfter(parent, at))
            return found;
    }
    return nullptr;
}

bool OfferLabelAccessKey(IGPWidgetImpl* label, uint32_t code, uint32_t flags, uint32_t state,
                         CWidgetKeyEvent* record)
{
    RefPtr<IGPWidgetImpl> target(FindLabelledWidget(label));
    return target && target->OnKey(code, flags, state, record);
}
