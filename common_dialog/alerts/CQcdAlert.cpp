/*
 * Builds an alert from the inside out: a content column, a border and a background around it, then
 * the toolkit's alert on a control or a window. The public overloads only pick the kind of target
 * and say whether extra controls are wanted. The toolkit comes from the target itself, so a target
 * that is null or answers no toolkit gives a null alert.
 */
#include "QCD/CQcdAlert.h"

#include <cstdint>

#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiAlert.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiWindow.h"
#include "common_dialog/alerts/AlertContent.h"
#include "common_dialog/kit/QcdKit.h"

namespace {

constexpr int32_t kQcdAlertTextWidth = 640;

// The toolkit hands its alerts out as the classes that implement IQuiAlert, declared only;
// each derives from IQuiAlert through its first base, so the object is an IQuiAlert as it
// stands.
template <typename Made> IQuiAlert* AsAlert(Made* alert)
{
    // The made classes are incomplete types here, so static_cast could not convert them. The
    // address is kept as it is, and a null alert stays null.
    return reinterpret_cast<IQuiAlert*>(alert);
}

} // namespace

RefPtr<IQuiControl> QcdMakeAlertContent(IQXVGui* gui, const char* title, const char* text, bool withExtras,
                                        IQuiControl** extras)
{
    RefPtr<IQuiControl> texts = QcdMakeBox(gui, "", 1, 5);
    QcdAddItem(texts.Get(), QcdMakeStatic(gui, "", title).Get());
    QcdAddItem(texts.Get(), QcdMakeStatic(gui, "", text).Get());
    if (!withExtras)
        return texts;
    RefPtr<IQuiControl> content = QcdMakeBox(gui, "", 1, 9);
    IGPWidgetSeat* textSeat = QcdAddItem(content.Get(), texts.Get());
    // The limit goes on the seat of the texts, not on the texts themselves, and only when that
    // seat is also a placer; otherwise no limit is set.
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(textSeat))
        placer->SetMaxSize(true, kQcdAlertTextWidth);
    RefPtr<IQuiControl> row = QcdMakeBox(gui, "", 0, 3);
    // The null entry ends the list: {a, b, nullptr} adds a, then b. A null array adds nothing, yet
    // the empty row still goes into the content.
    for (IQuiControl** extra = extras; extra != nullptr && *extra != nullptr; ++extra)
        QcdAddItem(row.Get(), *extra);
    QcdAddItem(content.Get(), row.Get());
    return content;
}

namespace {

// A border of the border colour around the content, inside a background of the background
// colour.
RefPtr<IQuiControl> MakeAlertFrame(IQXVGui* gui, IQuiControl* content, unsigned backgroundColor,
                                   unsigned borderColor)
{
    RefPtr<IQuiControl> border = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    if (auto* edge = dynamic_cast<IQuiBorder*>(border.Get())) {
        edge->SetOptions(6, 6, 6, 6);
        QcdSetBorderColor(edge, borderColor);
    }
    // The local references end on return, so the border has to keep the content, and the
    // background the border, through references of their own.
    QcdWrap(border.Get(), content);
    RefPtr<IQuiControl> background = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    QcdSetBackgroundColor(dynamic_cast<IQuiBackground*>(background.Get()), backgroundColor);
    QcdWrap(background.Get(), border.Get());
    return background;
}

IQuiAlert* AlertOnControl(IQuiControl* anchor, const char* title, const char* text, bool withExtras,
                          IQuiControl** extras, short style, unsigned backgroundColor, unsigned borderColor)
{
    IQXVGui* gui = anchor != nullptr ? anchor->GetGui() : nullptr;
    // Leaves before anything is built, so the extras stay as the caller passed them.
    if (gui == nullptr)
        return nullptr;
    RefPtr<IQuiControl> content = QcdMakeAlertContent(gui, title, text, withExtras, extras);
    RefPtr<IQuiControl> frame = MakeAlertFrame(gui, content.Get(), backgroundColor, borderColor);
    // The cast keeps the bits of the style, so a negative value turns into a large one: -1 becomes
    // 65535.
    return AsAlert(gui->CreateAlertControl(anchor, frame.Get(), static_cast<uint16_t>(style)));
}

IQuiAlert* AlertOnWindow(IQuiWindow* window, const char* title, const char* text, bool withExtras,
                         IQuiControl** extras, short style, bool flag, unsigned backgroundColor,
                         unsigned borderColor)
{
    IQXVGui* gui = window != nullptr ? window->GetGui() : nullptr;
    if (gui == nullptr)
        return nullptr;
    RefPtr<IQuiControl> content = QcdMakeAlertContent(gui, title, text, withExtras, extras);
    RefPtr<IQuiControl> frame = MakeAlertFrame(gui, content.Get(), backgroundColor, borderColor);
    // The window goes in as the integer value of its IQuiWindow pointer; the cast adjusts nothing,
    // so the pointer must have exactly that type.
    return AsAlert(gui->CreateAlertWindow(reinterpret_cast<uintptr_t>(window), frame.Get(),
                                          static_cast<uint16_t>(style), flag));
}

} // namespace

// Copies nothing: the target stays as it was.
CQcdAlert& CQcdAlert::operator=(const CQcdAlert&)
{
    return *this;
}

CQcdAlert& CQcdAlert::operator=(CQcdAlert&&)
{
    return *this;
}

IQuiAlert* CQcdAlert::Create(IQuiControl* anchor, const char* title, const char* text, short style,
                             unsigned backgroundColor, unsigned borderColor)
{
    // Without extras the column of texts is the whole content, with neither a row below it nor a
    // width limit.
    return AlertOnControl(anchor, title, text, false, nullptr, style, backgroundColor, borderColor);
}

IQuiAlert* CQcdAlert::Create(IQuiControl* anchor, const char* title, const char* text, IQuiControl** extras,
                             short style, unsigned backgroundColor, unsigned borderColor)
{
    // Extras count as wanted even when the array is null, so the width limit and the row are there
    // in that case too.
    return AlertOnControl(anchor, title, text, true, extras, style, backgroundColor, borderColor);
}

IQuiAlert* CQcdAlert::Create(IQuiWindow* window, const char* title, const char* text, short style, bool flag,
                             unsigned backgroundColor, unsigned borderColor)
{
    return AlertOnWindow(window, title, text, false, nullptr, style, flag, backgroundColor, borderColor);
}

IQuiAlert* CQcdAlert::Create(IQuiWindow* window, const char* title, const char* text, IQuiControl** extras,
                             short style, bool flag, unsigned backgroundColor, unsigned borderColor)
{
    return AlertOnWindow(window, title, text, true, extras, style, flag, backgroundColor, borderColor);
}
