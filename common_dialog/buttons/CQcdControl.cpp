/*
 * Builds a search box out of nested toolkit controls, and decorates backgrounds and borders with
 * styles that hold a brush for each state. The two decorators work alike: they make a style, fill
 * the brushes they care about and hand it to the control, or leave the control alone when no style
 * can be made. Frames come from CQcdCaption.
 */
#include "QCD/CQcdControl.h"

#include "GP/IGPBitmap.h"
#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPStyleFactory.h"
#include "QCD/CQcdCaption.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBox.h"
#include "QUI/IQuiEmptyTip.h"
#include "QUI/IQuiFocuser.h"
#include "QUI/IQuiScroller.h"
#include "common_dialog/kit/QcdKit.h"

namespace {

// Empty without a toolkit, a factory or a new style; both decorators then return early.
RefPtr<IGPMostBrushStyle> MakeMostStyle(IQXVGui* gui)
{
    IGPStyleFactory* factory = gui != nullptr ? gui->GetStyleFactory() : nullptr;
    return factory != nullptr ? RefPtr<IGPMostBrushStyle>::Adopt(factory->CreateMostBrushStyle())
                              : RefPtr<IGPMostBrushStyle>();
}

} // namespace

// Copies nothing: the target stays as it was.
CQcdControl& CQcdControl::operator=(const CQcdControl&)
{
    return *this;
}

CQcdControl& CQcdControl::operator=(CQcdControl&&)
{
    return *this;
}

IQuiFrame* CQcdControl::CreateFrame(IQXVGui* gui, IQuiWindow* window)
{
    // Answers null when the toolkit or the window is null.
    return CQcdCaption::CreateFrame(gui, window);
}

// Nested from the inside out: edit, empty tip, scroller, focuser, a row with the glass picture,
// background, border. The border is what the caller gets, so the edit has to be reached through
// it.
IQuiControl* CQcdControl::CreateSearchBox(IQXVGui* gui, const char* tip, IQuiControlEvent* handler,
                                          unsigned borderColor)
{
    if (gui == nullptr)
        return nullptr;
    RefPtr<IQuiControl> edit = RefPtr<IQuiControl>::Adopt(gui->CreateEdit("", nullptr));
    // The handler is optional; without one the edit works but reports to nobody here.
    if (edit && handler != nullptr)
        edit->AddEventHandler(handler, 0, 2, false);
    RefPtr<IQuiControl> emptyTip = RefPtr<IQuiControl>::Adopt(gui->CreateEmptyTip(""));
    if (auto* tipControl = dynamic_cast<IQuiEmptyTip*>(emptyTip.Get())) {
        tipControl->SetContent(edit.Get());
        // The edit is both the content and the control being watched, so its own state decides
        // whether the hint shows.
        tipControl->SetWatchedControl(edit.Get());
        RefPtr<IQuiControl> hint = QcdMakeStatic(gui, "", tip, {9, false, 0xffc0c0c0});
        tipControl->SetTipControl(hint.Get());
        QcdAlign(tipControl->GetTipSeat(), true, kQcdAlignCentre);
        QcdSetVert(tipControl->GetTipSeat(), kQcdFill);
    }
    RefPtr<IQuiControl> scroller = RefPtr<IQuiControl>::Adopt(gui->CreateScroller(""));
    if (auto* scrolling = dynamic_cast<IQuiScroller*>(scroller.Get()))
        scrolling->SetControl(emptyTip.Get());
    RefPtr<IQuiControl> focuser = RefPtr<IQuiControl>::Adopt(gui->CreateFocuser(""));
    if (auto* focusing = dynamic_cast<IQuiFocuser*>(focuser.Get()))
        focusing->SetControl(scroller.Get());
    RefPtr<IQuiControl> box = QcdMakeBox(gui, "", 0, 0);
    IGPWidgetSeat* focuserSeat = QcdAddItem(box.Get(), focuser.Get());
    // The field keeps a width of 120 however long the typed text is; the scroller inside it takes
    // up the rest.
    QcdSetHorz(focuserSeat, kQcdFixed, 120);
    QcdSetVert(focuserSeat, kQcdFill);
    QcdAlign(focuserSeat, false, kQcdAlignCentre);
    RefPtr<IGPBitmap> glass = QcdLoadBitmap(gui, "CommonDialog/search.png", false);
    QcdAlign(QcdAddItem(box.Get(), QcdMakePicture(gui, "", glass.Get()).Get()), false, kQcdAlignCentre);
    RefPtr<IQuiControl> background = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    if (auto* decoration = dynamic_cast<IQuiBackground*>(background.Get())) {
        decoration->SetOptions(2, 2, 2, 2);
        IGPWidgetSeat* boxSeat = QcdWrap(decoration, box.Get());
        QcdSetHorz(boxSeat, kQcdFill);
        QcdSetVert(boxSeat, kQcdFill);
    }
    // Held as a raw pointer, since its reference goes to the caller. The inner parts lose their
    // local references on return and live on through the controls that wrap them.
    IQuiControl* made = gui->CreateBorder("");
    if (auto* border = dynamic_cast<IQuiBorder*>(made)) {
        QcdSetBorderColor(border, borderColor);
        QcdSetHorz(QcdWrap(border, background.Get()), kQcdFill);
    }
    return made;
}

void CQcdControl::DecorateBackground(IQXVGui* gui, IQuiBackground* background, unsigned color, bool withFlagA)
{
    if (background == nullptr)
        return;
    RefPtr<IGPMostBrushStyle> style = MakeMostStyle(gui);
    if (!style)
        return;
    // Both values of flag B get the same look, so that flag makes no difference while the pointer
    // is away and flag A is off. kQcdNoColor selects the standard gradient instead of a plain
    // colour.
    for (int flagB = 0; flagB < 2; ++flagB) {
        if (color == kQcdNoColor)
            QcdSetGradient(QcdMostBrush(style.Get(), 0, 0, flagB), kQcdNormalFrom, kQcdNormalTo);
        else
            QcdSetPlain(QcdMostBrush(style.Get(), 0, 0, flagB), color);
    }
    QcdSetStandardOver(style.Get());
    // Without this the flag A brushes stay as the factory made them.
    if (withFlagA)
        QcdSetStandardFlagA(style.Get());
    QcdSetBackgroundStyle(background, style.Get());
}

void CQcdControl::DecorateBorder(IQXVGui* gui, IQuiBorder* border, unsigned color, bool withFlagA)
{
    if (border == nullptr)
        return;
    RefPtr<IGPMostBrushStyle> style = MakeMostStyle(gui);
    if (!style)
        return;
    QcdSetPlain(style->GetBrush(0, 0, 0), color);
    QcdSetPlain(style->GetBrush(1, 0, 0), 0xff1595ee);
    QcdSetPlain(style->GetBrush(2, 0, 0), 0xff5bc0f7);
    // Unlike in CQcdButton::DecorateButtonBorder, the flag A colours are fixed, and they also
    // replace the colours of mouse states 1 and 2.
    if (withFlagA) {
        QcdSetPlain(style->GetBrush(0, 1, 0), 0xffd28756);
        QcdSetPlain(style->GetBrush(1, 1, 0), 0xffe0a57d);
        QcdSetPlain(style->GetBrush(2, 1, 0), 0xffe0a57d);
    }
    QcdSetBorderStyle(border, style.Get());
}
