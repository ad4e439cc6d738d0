/*
 * Prepares the toolkit for the common dialog tests and turns controls, seats, fonts and windows
 * into plain values a test can compare. SetUp shares one test resource between the toolkit object
 * and the resource lookups, and TearDown withdraws it from both. The probes find what they need by
 * dynamic_cast, so an object of another kind yields a fallback such as "(no seat)" or -1. Typing
 * and window placement are driven by calling the widget and the window's notifier directly,
 * without a native window.
 */
#include "common_dialog/support/QcdTestKit.h"

#include <cstdio>

#include "BD/IBDValue.h"
#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWindowNotifier.h"
#include "GP/QuiCreateParam.h"
#include "QUI/CQuiWindowBase.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiControlIterator.h"
#include "QUI/IQuiEmptyTip.h"
#include "QUI/IQuiTextBase.h"
#include "QUI/IQuiWindow.h"
#include "common/graphics/CGPFont.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/values/CLQValue.h"
#include "gui/controls/text/CQuiEdit.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"

void QcdFactoryTest::SetUp()
{
    // A failed assertion returns from here with resource still null, which is why TearDown checks
    // both pointers.
    gui = GetToolkitObject();
    ASSERT_NE(gui, nullptr);
    resource = new QcdTestResource();
    gui->SetResource(resource);
    SetGPResource(resource);
}

void QcdFactoryTest::TearDown()
{
    // Both users let go of the resource before the test gives up its own reference.
    SetGPResource(nullptr);
    if (gui != nullptr)
        gui->SetResource(nullptr);
    if (resource != nullptr)
        resource->Release();
}

RefPtr<IQuiControl> QcdAdopt(IQuiControl* control)
{
    return RefPtr<IQuiControl>::Adopt(control);
}

std::vector<std::string> QcdBoxItems(IQuiControl* box)
{
    std::vector<std::string> items;
    auto* seats = dynamic_cast<IQuiBoxBase*>(box);
    // The first null seat ends the walk, so a control that is no box gives an empty list.
    for (int index = 0; seats != nullptr && seats->GetSeatAt(index) != nullptr; ++index) {
        IQuiControl* control = seats->GetSeatControl(seats->GetSeatAt(index));
        items.push_back(control != nullptr
                            ? std::string(control->GetName()) + "#" + std::to_string(control->GetID())
                            : "-");
    }
    return items;
}

IQuiControl* QcdBoxItem(IQuiControl* box, int index)
{
    auto* seats = dynamic_cast<IQuiBoxBase*>(box);
    return seats != nullptr ? seats->GetSeatControl(seats->GetSeatAt(index)) : nullptr;
}

std::string QcdSeatMode(IGPWidgetSeat* seat, uint8_t axis)
{
    auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat);
    if (placer == nullptr)
        return "(no seat)";
    return std::to_string(placer->GetArrangeType(axis)) + " " + std::to_string(placer->GetFixedValue(axis));
}

int QcdSeatAlign(IGPWidgetSeat* seat, bool horizontal)
{
    auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat);
    return placer != nullptr ? placer->GetAlign(horizontal) : -1;
}

std::string QcdControlText(IQuiControl* control)
{
    if (dynamic_cast<IQuiTextBase*>(control) == nullptr)
        return "";
    // GetValue writes into a value the caller supplies, here one made to hold a string.
    RefPtr<IBDValue> value = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueString);
    control->GetValue(value.Get());
    const char* text = value->GetString();
    return text != nullptr ? text : "";
}

IQuiControl* QcdFindText(IQuiControl* root, const std::string& text)
{
    if (root == nullptr)
        return nullptr;
    // The cast matters when searching for "": QcdControlText answers "" for controls without text
    // too, and they would match.
    if (dynamic_cast<IQuiTextBase*>(root) != nullptr && QcdControlText(root) == text)
        return root;
    // An empty tip's tip is no child while the tip is hidden.
    auto* tip = dynamic_cast<IQuiEmptyTip*>(root);
    IQuiControl* found = tip != nullptr ? QcdFindText(tip->GetTipControl(), text) : nullptr;
    IQuiControlIterator* children = root->CreateChildIterator(0);
    // The loop stops at the first match, yet the iterator is still destroyed below, as no path
    // returns from inside it.
    for (children->Begin(); found == nullptr && !children->IsAtEnd(); children->Next())
        found = QcdFindText(children->GetCurrent(), text);
    children->Destroy();
    return found;
}

std::string QcdFontOf(IQuiControl* text)
{
    auto* shown = dynamic_cast<IQuiTextBase*>(text);
    CGPFont* font = shown != nullptr ? shown->GetFont() : nullptr;
    if (font == nullptr)
        return "(no font)";
    char line[64];
    // A bold, underlined font of size 14 and colour ff0000ff gives "14 b ff0000ff u".
    std::snprintf(line, sizeof line, "%d %s %08x%s", font->GetSize(), font->IsBold() ? "b" : "-",
                  font->GetTextColor(), font->GetUnderline() != 0 ? " u" : "");
    return line;
}

bool QcdTypeInto(IQuiControl* edit, const char* text)
{
    // The control's widget only handles the mouse; the edit that takes characters is reached
    // through it.
    auto* mouser = dynamic_cast<CLQEditTextMouser*>(WidgetFromControl(edit));
    auto* widget = mouser != nullptr ? dynamic_cast<CLQEditText*>(mouser->GetEdit()) : nullptr;
    if (widget == nullptr || text == nullptr)
        return false;
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    record.state.enabled = 1;
    // The text goes in byte by byte. A refusal ends the typing but leaves the earlier characters
    // in the edit, and an empty text succeeds with nothing sent.
    for (const char* at = text; *at != '\0'; ++at) {
        const char typed[2] = {*at, '\0'};
        if (!widget->OnChar(typed, &record))
            return false;
        widget->OnKey(static_cast<uint8_t>(*at), 0, 0, &record);
    }
    return true;
}

CGPRect QcdDialogWindowRect(CQuiWindowBase& dialog, int32_t monitorWidth, int32_t monitorHeight)
{
    auto* notifier = dynamic_cast<IGPWindowNotifier*>(dialog.GetQuiWindow());
    if (notifier == nullptr)
        return {};
    void* userData = nullptr;
    // This must come before the notifier is asked, because the dialog's content has to exist by
    // then.
    dialog.PrepareCreateWindow(GetPlatform(), &userData);
    tagQuiCreateParam record;
    notifier->OnBeforeCreate(nullptr, CGPRect(0, 0, monitorWidth, monitorHeight), record);
    // The record holds a size, the rectangle edges: left 100 and width 300 give a right edge of
    // 400.
    return CGPRect(record.left, record.top, record.left + record.width, record.top + record.height);
}
