/*
 * Runs one round of a soak test: it fills a window with a control of every kind and the controls
 * of several loaded forms, draws it, sends it input, saves and reloads each control, and closes
 * it. Problems are gathered as lines of text and the round goes on, so one broken kind does not
 * hide the others. The contents object passes through all the steps and holds the references until
 * after the close. Live object counts, read before and after, can be compared to see what a round
 * left behind.
 */
#include "gui/toolkit/soak/SoakRound.h"

#include <iterator>

#include "QUI/CQuiPopupper.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "gui/controls/support/ControlKindNames.h"
#include "gui/toolkit/controls/CQuiControl.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"
#include "parsing/xml/CBDXmlRobot.h"
#include "resource/forms/html/CLQQuiFormParserHtml.h"
#include "resource/forms/html/CQFPHtmlDom.h"
#include "resource/forms/toolkit/OneWindowForms.h"
#include "resource/forms/toolkit/ToolkitKeepingWindow.h"
#include "resource/registries/CLQQuiFormFactory.h"

namespace {

// The window is cut into cells of one size, a control in each, row by row.
constexpr int32_t kColumns = 12;
// Together with the columns this gives 120 cells; a control beyond that is reported as a fault.
constexpr int32_t kRows = 10;
// The kind the round's key goes to: it takes the focus and reads keys.
constexpr const char* kKeyedKind = "edit";
constexpr uint32_t kKeyA = 0x41;

// What a round holds until its window has closed.
struct SoakContents
{
    // A control that could not be placed is entered as well, so the size of this vector is also
    // the number of the next cell.
    std::vector<RefPtr<IQuiControl>> controls; // every control placed, in cell order
    // Borrowed: the vector above holds the reference that keeps it alive.
    IQuiControl* keyed = nullptr;              // one of them
    // These keep the objects the forms handed over, document models included, until the round
    // ends.
    std::vector<RefPtr<ToolkitKeepingWindow>> formWindows;
};

// Cells are numbered from 0, row by row, and the divisions drop the remainder. In an area of 1000
// by 600 at the origin a cell is 83 by 60, so cell 14 is column 2, row 1, with the rectangle (166,
// 60, 249, 120), and the last 4 units of width stay unused.
CGPRect CellRect(const CGPRect& area, size_t cell)
{
    const int32_t width = (area.right - area.left) / kColumns;
    const int32_t height = (area.bottom - area.top) / kRows;
    const auto column = static_cast<int32_t>(cell % kColumns);
    const auto row = static_cast<int32_t>(cell / kColumns);
    const int32_t left = area.left + column * width;
    const int32_t top = area.top + row * height;
    return CGPRect(left, top, left + width, top + height);
}

// The range check comes first, so the window is not asked to place anything past cell 119. The
// control is recorded whether or not it was placed, and so still takes part in the input and the
// saving.
void PlaceInNextCell(SoakWindow& window, IQuiControl* control, SoakContents& contents,
                     std::vector<std::string>& faults, const std::string& what)
{
    const size_t cell = contents.controls.size();
    if (cell >= static_cast<size_t>(kColumns * kRows) ||
        !window.Place(control, CellRect(window.GetArea(), cell)))
        faults.push_back(what + ": not placed in the window");
    contents.controls.emplace_back(control);
}

void MakeEveryKind(IQXVGui* gui, SoakWindow& window, SoakContents& contents, std::vector<std::string>& faults)
{
    int32_t id = 1;
    for (const char* kind : kControlKindNames) {
        // The kind serves as the control's name too, which is how a later fault in saving can say
        // which kind it was.
        auto control = RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind(kind, kind, nullptr));
        // A kind that cannot be made uses up neither an id nor a cell.
        if (!control) {
            faults.push_back(std::string(kind) + ": not made by its kind name");
            continue;
        }
        control->SetID(id++);
        PlaceInNextCell(window, control.Get(), contents, faults, kind);
        // Compared as a std::string, because == on two char pointers would compare addresses and
        // not the text.
        if (std::string(kind) == kKeyedKind)
            contents.keyed = control.Get();
    }
}

// Reads the form into a window that keeps what it is handed, and places the controls
// handed to the window (an HTML page's frame, which its document model holds).
void LoadForm(IQXVGui* gui, CLQQuiFormFactory* factory, const OneWindowForm& form, SoakWindow& window,
              SoakContents& contents, std::vector<std::string>& faults)
{
    auto holder = MakeRef<ToolkitKeepingWindow>(gui);
    // Stored before the form is read, so the raw pointers collected below stay valid for as long
    // as the contents live.
    contents.formWindows.push_back(holder);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(form.form, "rb", form.path);
    if (!factory->LoadStream(stream.Get(), holder.Get(), 0)) {
        faults.push_back(std::string(form.syntax) + ": no reader took the form");
        return;
    }
    std::vector<IQuiControl*> handed;
    for (const RefPtr<IQXVObject>& item : holder->m_items) {
        if (auto* control = dynamic_cast<IQuiControl*>(item.Get()))
            handed.push_back(control);
    }
    // Forms without this attachment leave the cast null and add nothing here.
    auto* dom = dynamic_cast<CQFPHtmlDom*>(holder->GetAttachment(CLQQuiFormParserHtml::kHtmlDomAttachment));
    if (dom != nullptr && dom->GetFrame() != nullptr)
        handed.push_back(dom->GetFrame());
    // Without this, a form that reads without error but yields nothing would go unnoticed.
    if (handed.empty())
        faults.push_back(std::string(form.syntax) + ": the form handed the window no control");
    for (IQuiControl* control : handed)
        PlaceInNextCell(window, control, contents, faults, form.syntax);
}

void LoadEveryForm(IQXVGui* gui, SoakWindow& window, SoakContents& contents, std::vector<std::string>& faults)
{
    // Declared before the factory, which is given its address, so that it is destroyed after the
    // local reference to the factory.
    CBDXmlRobot xmlRobot;
    auto factory = MakeRef<CLQQuiFormFactory>(&xmlRobot);
    for (const OneWindowForm& form : kOneWindowForms)
        LoadForm(gui, factory.Get(), form, window, contents, faults);
    LoadForm(gui, factory.Get(), kHtmlPageForm, window, contents, faults);
}

// The rectangle comes from the last arrangement of the window, so this is of use only after
// ArrangeAndDraw. For (166, 60, 249, 120) the centre is (207, 90), rounded down.
CGPPoint CentreOf(IQuiControl* control)
{
    CGPRect rect;
    WidgetFromControl(control)->GetRectInWindow(nullptr, &rect);
    return CGPPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void GiveInput(SoakWindow& window, const SoakContents& contents, std::vector<std::string>& faults)
{
    for (const RefPtr<IQuiControl>& control : contents.controls) {
        // Taken once, so that the release and the move go to the same point even if the press
        // shifts the control.
        const CGPPoint centre = CentreOf(control.Get());
        window.Press(centre);
        window.Release(centre);
        window.MoveTo(centre);
    }
    // Null when the keyed kind could not be made; the missing key press is then reported as a
    // fault.
    if (contents.keyed == nullptr)
        faults.push_back(std::string(kKeyedKind) + ": none made to take the key");
    else
        window.KeyDown(contents.keyed, kKeyA);
}

// Each control is saved by itself, not as part of the window. The check is only that some object
// comes back; its properties are not compared. The reloaded copy is released at the end of each
// turn and so is not kept for the rest of the round.
void SaveAndReadBack(IQXVGui* gui, const SoakContents& contents, std::vector<std::string>& faults)
{
    for (const RefPtr<IQuiControl>& control : contents.controls) {
        const char* name = control->GetName();
        const std::string what = name != nullptr ? name : "(unnamed)";
        RefPtr<TestMemoryStream> saved = TestMemoryStream::Create();
        if (gui->SaveGuiObject(control.Get(), saved.Get()) != 1) {
            faults.push_back(what + ": not saved");
            continue;
        }
        RefPtr<TestMemoryStream> input = TestMemoryStream::Create(saved->GetBytes());
        auto loaded = RefPtr<IQXVObject>::Adopt(gui->LoadGuiObject(input.Get(), nullptr));
        if (!loaded)
            faults.push_back(what + ": its save reads back as nothing");
    }
}

} // namespace

// The order matters: controls are placed before the first arrangement, which gives them the
// rectangles the input is aimed at.
std::vector<std::string> RunSoakRound(IQXVGui* gui, SoakWindow& window)
{
    std::vector<std::string> faults;
    SoakContents contents;
    MakeEveryKind(gui, window, contents, faults);
    LoadEveryForm(gui, window, contents, faults);
    window.ArrangeAndDraw();
    GiveInput(window, contents, faults);
    // Drawn a second time so that the states the input left behind are arranged and painted too.
    window.ArrangeAndDraw();
    SaveAndReadBack(gui, contents, faults);
    // Closed while the contents still hold their references; those are dropped when the function
    // returns, so live counts should be read after that.
    window.Close();
    return faults;
}

// The counts are static, for all objects of each class and not for one window, so only the
// difference between two readings says something about a round. The braces fill the result by
// position, so their order must follow the struct's.
SoakLiveCounts ReadSoakLiveCounts()
{
    return {CQuiControl::GetLiveCount(), IGPWidgetImpl::GetLiveCount(), IGPWidgetSeatBase::GetLiveCount(),
            CQuiPopupper::GetLiveCount()};
}

// Gives an empty string when nothing changed, and reports a drop as well as a rise. Widgets going
// from 5 to 7 and seats from 2 to 3 give "widgets 5 -> 7, seats 2 -> 3".
std::string DescribeSoakCountChanges(const SoakLiveCounts& before, const SoakLiveCounts& after)
{
    const struct
    {
        const char* name;
        int32_t before;
        int32_t after;
    } rows[] = {
        {"controls", before.controls, after.controls},
        {"widgets", before.widgets, after.widgets},
        {"seats", before.seats, after.seats},
        {"popuppers", before.popuppers, after.popuppers},
    };
    std::string changes;
    for (const auto& row : rows) {
        if (row.before == row.after)
            continue;
        if (!changes.empty())
            changes += ", ";
        changes +=
            std::string(row.name) + " " + std::to_string(row.before) + " -> " + std::to_string(row.after);
    }
    return changes;
}
