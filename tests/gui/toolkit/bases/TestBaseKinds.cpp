/*
 * Each Create makes a test control on the heap, attaches a new layout or buddy widget and answers
 * the address of the inner interface object. The destructors are private, so a caller cannot
 * delete the control and lets it go through that interface.
 */
#include "gui/toolkit/bases/TestBaseKinds.h"

#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/listing/CLKLayoutList.h"
#include "gui/widgets/buddy/CLQWidgetBuddy.h"

IQuiBoxBase* TestBoxBaseKind::Create()
{
    auto* control = new TestBoxBaseKind();
    control->AttachWidget(new CLKLayoutBox(0, 1));
    return &control->m_inner;
}

IQuiBuddy* TestBuddyKind::Create()
{
    auto* control = new TestBuddyKind();
    control->AttachWidget(new CLQWidgetBuddy(nullptr, 1));
    return &control->m_inner;
}

IQuiFlipBase* TestFlipKind::Create()
{
    auto* control = new TestFlipKind();
    control->AttachWidget(new CLKLayoutFlip(false, false, 1));
    return &control->m_inner;
}

IQuiListBase* TestListKind::Create(bool drag)
{
    auto* control = new TestListKind();
    control->AttachWidget(new CLKLayoutList(drag, false, 1));
    return &control->m_inner;
}
