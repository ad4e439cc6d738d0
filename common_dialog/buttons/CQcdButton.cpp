/*
 * Makes buttons, popups, checks and icons in two steps: a face is put together from nested
 * pictures, texts, borders and backgrounds, then WrapFace sets it into the control that reacts to
 * the user. The parts are held by local references while they are being joined, and the finished
 * control goes out as a raw pointer that carries its reference to the caller. The creators answer
 * null without a toolkit. The simple kinds share one face and take their border colours from
 * DecorateButtonBorder.
 */
#include "QCD/CQcdButton.h"

#include "GP/IGPBitmap.h"
#include "GP/IGPEnableFontStyle.h"
#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPMouseBrushStyle.h"
#include "GP/IGPMouseFontStyle.h"
#include "GP/IGPStyleFactory.h"
#include "QCD/CQcdControl.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBox.h"
#include "QUI/IQuiButton.h"
#include "QUI/IQuiCheck.h"
#include "QUI/IQuiGray.h"
#include "QUI/IQuiPopup.h"
#include "QUI/IQuiStateBundle.h"
#include "QUI/IQuiTextBase.h"
#include "common/graphics/CGPFont.h"
#include "common_dialog/kit/QcdKit.h"

// The control name of the static inside a link button, not a text that is shown.
const char* const CQcdButton::s_LinkText = "link_text";

namespace {

// Wraps the face in a new control of the kind made by the creator (a button or a popup).
IQuiControl* WrapFace(IQuiControl* made, IQuiControl* face)
{
    // A control that takes no content comes back without the face, and a null one comes back as
    // null.
    if (auto* wrapper = dynamic_cast<IQuiControlY*>(made))
        wrapper->SetControl(face);
    return made;
}

inline constexpr uint32_t kQcdEnabledText = 0xff080808;
inline constexpr uint32_t kQcdDisabledText = 0xff999999;

// The text takes the font style and answers its default font, which the caller gives the
// style's normal look: the text is drawn in the style's variant for its state over that
// font, which a text kind without a style sheet shows alone.
CGPFont* QcdStyleText(IQuiControl* text, IGPFontStyle* style)
{
    auto* shown = dynamic_cast<IQuiTextBase*>(text);
    if (shown == nullptr)
        return nullptr;
    // Without a style the text keeps the one it has, and its default font is still answered.
    if (style != nullptr)
        (void)shown->SetFontStyle(style);
    return shown->GetFont();
}

// Empty when there is no toolkit, no factory or no new style. The callers test for that and then
// leave the decoration as the toolkit made it.
RefPtr<IGPMouseBrushStyle> MakeMouseStyle(IQXVGui* gui)
{
    IGPStyleFactory* factory = gui != nullptr ? gui->GetStyleFactory() : nullptr;
    return factory != nullptr ? RefPtr<IGPMouseBrushStyle>::Adopt(factory->CreateMouseBrushStyle(true, false))
                              : RefPtr<IGPMouseBrushStyle>();
}

// The icon-and-text face: a background of mouse gradients around a border of mouse colours
// around the picture and the text.
RefPtr<IQuiControl> MakeIconTextFace(IQXVGui* gui, const char* image, const char* text, int borderWidth)
{
    RefPtr<IQuiControl> background = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    auto* decoration = dynamic_cast<IQuiBackground*>(background.Get());
    // With no background to hold the rest, whatever was made is the face, and it may be null.
    if (decoration == nullptr)
        return background;
    if (RefPtr<IGPMouseBrushStyle> fill = MakeMouseStyle(gui)) {
        // Brushes 0, 1 and 2 follow the mouse states, in the same order as the pictures in
        // CreateButton: normal, pointer over, pushed. The inactive look has a brush of its own
        // outside that count.
        QcdSetGradient(fill->GetBrush(0), 0xfffce1cb, 0xffe0a57d);
        QcdSetGradient(fill->GetBrush(1), 0xff94e6fb, 0xff1595ee);
        QcdSetGradient(fill->GetBrush(2), 0xffdcffff, 0xff5bc0f7);
        QcdSetGradient(fill->GetInactiveBrush(), 0xffcacaca, 0xffefefef);
        QcdSetBackgroundStyle(decoration, fill.Get());
    }
    RefPtr<IQuiControl> border = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    auto* edge = dynamic_cast<IQuiBorder*>(border.Get());
    if (edge != nullptr) {
        if (RefPtr<IGPMouseBrushStyle> line = MakeMouseStyle(gui)) {
            QcdSetPlain(line->GetBrush(0), 0xffe0a57d);
            QcdSetPlain(line->GetBrush(1), 0xff1595ee);
            QcdSetPlain(line->GetBrush(2), 0xff5bc0f7);
            QcdSetPlain(line->GetInactiveBrush(), 0xffcacaca);
            QcdSetBorderStyle(edge, line.Get());
        }
        // The given width fills the first and third option, while the other two stay at 3. The
        // options are int8_t, so a width has to lie between -128 and 127 to arrive unchanged: 5
        // gives (5, 3, 5, 3).
        edge->SetOptions(static_cast<int8_t>(borderWidth), 3, static_cast<int8_t>(borderWidth), 3);
    }
    QcdSetHorz(QcdWrap(decoration, border.Get()), kQcdFill);
    RefPtr<IQuiControl> row = QcdMakeBox(gui, "", 0, 3);
    RefPtr<IGPBitmap> icon = QcdLoadBitmap(gui, image, false);
    // The icon is asked for at 16 by 16 whatever the size of the bitmap, unlike in the simple
    // face, where the caller chooses the size.
    QcdAlign(QcdAddItem(row.Get(), QcdMakePicture(gui, "", icon.Get(), 16, 16).Get()), false,
             kQcdAlignCentre);
    RefPtr<IQuiControl> label = QcdMakeStatic(gui, "", text);
    QcdSetHighlightColor(label.Get(), 0xffc08000);
    QcdAlign(QcdAddItem(row.Get(), label.Get()), false, kQcdAlignCentre);
    QcdAlign(QcdWrap(edge, row.Get()), true, kQcdAlignCentre);
    return background;
}

// The enable-state bundle of the simple faces: the image enabled, greyed when disabled.
RefPtr<IQuiControl> MakeEnableBundle(IQXVGui* gui, const char* image, int imageSize)
{
    RefPtr<IQuiControl> bundle = RefPtr<IQuiControl>::Adopt(gui->CreateStateBundle("", 5));
    auto* states = dynamic_cast<IQuiStateBundle*>(bundle.Get());
    if (states == nullptr)
        return bundle;
    // Sizes below 1 all become 0: 24 stays 24, while 0 and -3 both give 0. The value serves as
    // width and height, for the enabled and the greyed picture alike.
    const int32_t size = imageSize >= 1 ? imageSize : 0;
    RefPtr<IGPBitmap> enabled = QcdLoadBitmap(gui, image, false);
    // State 1 is enabled and state 3 disabled, the same two numbers that pick the fonts of the
    // label in MakeSimpleFace.
    states->SetEnableSelectionControl(1, 0, QcdMakePicture(gui, "", enabled.Get(), size, size).Get());
    RefPtr<IQuiControl> gray = RefPtr<IQuiControl>::Adopt(gui->CreateGray(""));
    if (auto* grey = dynamic_cast<IQuiGray*>(gray.Get())) {
        grey->SetGrayState3(90, 0);
        RefPtr<IGPBitmap> disabled = QcdLoadBitmap(gui, image, false);
        grey->SetControl(QcdMakePicture(gui, "", disabled.Get(), size, size).Get());
    }
    states->SetEnableSelectionControl(3, 0, gray.Get());
    return bundle;
}

// The simple face: a decorated border around the bundle, and with a text the bundle and a
// static "text" in a row.
RefPtr<IQuiControl> MakeSimpleFace(IQXVGui* gui, const char* image, const char* text, bool withText,
                                   int borderWidth, int imageSize, unsigned borderColor, unsigned flagAColor)
{
    RefPtr<IQuiControl> border = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    auto* edge = dynamic_cast<IQuiBorder*>(border.Get());
    // Without a usable border the face ends here, with no picture or text in it.
    if (edge == nullptr)
        return border;
    CQcdButton::DecorateButtonBorder(gui, edge, borderColor, flagAColor);
    const auto width = static_cast<int8_t>(borderWidth);
    RefPtr<IQuiControl> bundle = MakeEnableBundle(gui, image, imageSize);
    // A lone picture gets the same width on all sides and sits in the border directly; the row is
    // needed only to put a text beside it. A width of 5 gives (5, 5, 5, 5) here and (5, 3, 5, 3)
    // with a text.
    if (!withText) {
        edge->SetOptions(width, width, width, width);
        QcdWrap(edge, bundle.Get());
        return border;
    }
    edge->SetOptions(width, 3, width, 3);
    RefPtr<IQuiControl> row = QcdMakeBox(gui, "", 0, 3);
    QcdAlign(QcdAddItem(row.Get(), bundle.Get()), false, kQcdAlignCentre);
    // The label starts without a text and gets it after the fonts are set. If no style can be
    // made, it keeps its own font and still shows the text.
    RefPtr<IQuiControl> label = QcdMakeStatic(gui, "text", nullptr);
    IGPStyleFactory* factory = gui->GetStyleFactory();
    if (RefPtr<IGPEnableFontStyle> style =
            factory != nullptr ? RefPtr<IGPEnableFontStyle>::Adopt(factory->CreateEnableFontStyle())
                               : RefPtr<IGPEnableFontStyle>()) {
        style->GetFont(1)->SetTextColor(kQcdEnabledText);
        style->GetFont(3)->SetTextColor(kQcdDisabledText);
        // A text that shows only its default font stays in the enabled colour even when it is
        // disabled.
        if (CGPFont* font = QcdStyleText(label.Get(), style.Get()))
            font->SetTextColor(kQcdEnabledText);
    }
    QcdSetText(label.Get(), text);
    QcdAlign(QcdAddItem(row.Get(), label.Get()), false, kQcdAlignCentre);
    QcdWrap(edge, row.Get());
    return border;
}

} // namespace

// Copies nothing: the target stays as it was.
CQcdButton& CQcdButton::operator=(const CQcdButton&)
{
    return *this;
}

CQcdButton& CQcdButton::operator=(CQcdButton&&)
{
    return *this;
}

IQuiControl* CQcdButton::CreateButton(IQXVGui* gui, unsigned id, const char* base, const char* extension,
                                      unsigned keyColor)
{
    if (gui == nullptr)
        return nullptr;
    char normalName[256];
    char overName[256];
    char pushedName[256];
    // The chain stops at the first name that does not fit its 256 bytes, which leaves the later
    // buffers unset. They may therefore be read only when all three succeeded; otherwise the
    // button is made without bitmaps.
    const bool named =
        QcdFormat(normalName, sizeof normalName, "%s.%s", QcdText(base), QcdText(extension)) &&
        QcdFormat(overName, sizeof overName, "%s_over.%s", QcdText(base), QcdText(extension)) &&
        QcdFormat(pushedName, sizeof pushedName, "%s_push.%s", QcdText(base), QcdText(extension));
    RefPtr<IGPBitmap> normal;
    RefPtr<IGPBitmap> over;
    RefPtr<IGPBitmap> pushed;
    RefPtr<IGPBitmap> inactive;
    if (named) {
        normal = QcdLoadBitmap(gui, normalName, false);
        over = QcdLoadBitmap(gui, overName, true);
        pushed = QcdLoadBitmap(gui, pushedName, true);
        inactive = QcdLoadBitmap(gui, normalName, false);
    }
    // kQcdNoColor means that nothing is keyed out. The inactive bitmap comes from a load of its
    // own, so it is in the list beside the normal one.
    if (keyColor != kQcdNoColor) {
        for (IGPBitmap* bitmap : {normal.Get(), over.Get(), pushed.Get(), inactive.Get()})
            QcdKeyOut(bitmap, keyColor);
    }
    RefPtr<IQuiControl> bundle = RefPtr<IQuiControl>::Adopt(gui->CreateStateBundle("", 65));
    if (auto* states = dynamic_cast<IQuiStateBundle*>(bundle.Get())) {
        states->SetMouseStateControl(0, QcdMakePicture(gui, "", normal.Get()).Get());
        // The over and pushed images may be missing: the normal one then stands in, so the button
        // keeps its picture when the pointer moves over it or presses it.
        states->SetMouseStateControl(1, QcdMakePicture(gui, "", over ? over.Get() : normal.Get()).Get());
        states->SetMouseStateControl(2, QcdMakePicture(gui, "", pushed ? pushed.Get() : normal.Get()).Get());
        RefPtr<IQuiControl> gray = RefPtr<IQuiControl>::Adopt(gui->CreateGray(""));
        if (auto* grey = dynamic_cast<IQuiGray*>(gray.Get())) {
            grey->SetGrayDisabled(50, 0);
            grey->SetControl(QcdMakePicture(gui, "", inactive.Get()).Get());
        }
        // The greyed copy is what the inactive button shows; the mouse pictures above are for the
        // active one.
        states->SetInactiveSelectionFocusControl(0, 0, gray.Get());
    }
    IQuiControl* button = WrapFace(gui->CreateButton(""), bundle.Get());
    // The id is stored as a signed number, so values from 0x80000000 up turn negative: 0xffffffff
    // becomes -1.
    QcdSetCommandId(button, static_cast<int32_t>(id));
    return button;
}

// Sets no command id, unlike the overload that takes one, so a caller that needs an id has to set
// it on the result.
IQuiControl* CQcdButton::CreateButton(IQXVGui* gui, const char* image, const char* text, int borderWidth)
{
    if (gui == nullptr)
        return nullptr;
    // The temporary reference lives to the end of the whole expression, so the face still exists
    // while it is being wrapped.
    return WrapFace(gui->CreateButton(""), MakeIconTextFace(gui, image, text, borderWidth).Get());
}

// Has the same face as the icon-and-text button; only the control around it differs. What the
// popup opens is not set here.
IQuiPopup* CQcdButton::CreatePopup(IQXVGui* gui, const char* image, const char* text, int borderWidth)
{
    if (gui == nullptr)
        return nullptr;
    IQuiControl* popup =
        WrapFace(gui->CreatePopup(""), MakeIconTextFace(gui, image, text, borderWidth).Get());
    return dynamic_cast<IQuiPopup*>(popup);
}

IQuiControl* CQcdButton::CreateLinkButton(IQXVGui* gui, unsigned id, const char* text, unsigned char fontSize,
                                          unsigned color, unsigned overColor)
{
    if (gui == nullptr)
        return nullptr;
    RefPtr<IQuiControl> label = QcdMakeStatic(gui, s_LinkText, nullptr);
    IGPStyleFactory* factory = gui->GetStyleFactory();
    if (RefPtr<IGPMouseFontStyle> style =
            factory != nullptr ? RefPtr<IGPMouseFontStyle>::Adopt(factory->CreateMouseFontStyle(false, false))
                               : RefPtr<IGPMouseFontStyle>()) {
        // Only the normal and the pointer-over state are styled. The pushed state keeps the font
        // that the factory gave it.
        const uint32_t colors[] = {color, overColor};
        for (int state = 0; state < 2; ++state) {
            CGPFont* font = style->GetFont(state);
            font->SetSize(fontSize);
            font->SetUnderline(1);
            font->SetTextColor(colors[state]);
        }
        // The default font repeats the size, the underline and the normal colour, so a text that
        // shows this font alone still looks like a link, though it does not change under the
        // pointer.
        if (CGPFont* font = QcdStyleText(label.Get(), style.Get())) {
            font->SetSize(fontSize);
            font->SetUnderline(1);
            font->SetTextColor(color);
        }
    }
    QcdSetText(label.Get(), text);
    if (auto* standing = dynamic_cast<IQuiControlX*>(label.Get()))
        standing->SetMarginsHV(1, 0);
    IQuiControl* button = WrapFace(gui->CreateButton(""), label.Get());
    QcdSetCommandId(button, static_cast<int32_t>(id));
    return button;
}

IQuiControl* CQcdButton::CreateSimpleButton(IQXVGui* gui, const char* image, const char* text,
                                            int borderWidth, int imageSize, unsigned borderColor,
                                            unsigned flagABorderColor)
{
    if (gui == nullptr)
        return nullptr;
    // Only the face with a text takes the row layout; the overload below passes false and gets the
    // picture alone. Neither sets a command id.
    return WrapFace(
        gui->CreateButton(""),
        MakeSimpleFace(gui, image, text, true, borderWidth, imageSize, borderColor, flagABorderColor).Get());
}

IQuiControl* CQcdButton::CreateSimpleButton(IQXVGui* gui, const char* image, int borderWidth, int imageSize,
                                            unsigned borderColor, unsigned flagABorderColor)
{
    if (gui == nullptr)
        return nullptr;
    return WrapFace(gui->CreateButton(""), MakeSimpleFace(gui, image, nullptr, false, borderWidth, imageSize,
                                                          borderColor, flagABorderColor)
                                               .Get());
}

IQuiControl* CQcdButton::CreateSimpleCheck(IQXVGui* gui, const char* image, const char* text, int borderWidth,
                                           int imageSize, unsigned borderColor, unsigned flagABorderColor)
{
    if (gui == nullptr)
        return nullptr;
    IQuiControl* made = gui->CreateCheck("", true, true);
    auto* check = dynamic_cast<IQuiCheck*>(made);
    // A control that is no check is answered as it was made, without states.
    if (check == nullptr)
        return made;
    RefPtr<IQuiControl> border = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    RefPtr<IQuiControl> background = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    auto* edge = dynamic_cast<IQuiBorder*>(border.Get());
    if (edge != nullptr) {
        // The ring is a border with edges of 2 around a plain background that has no content of
        // its own.
        edge->SetEdgesHV(2, 2);
        QcdSetBorderColor(edge, 0xffe0a57d);
        QcdWrap(edge, background.Get());
    }
    QcdSetBackgroundColor(dynamic_cast<IQuiBackground*>(background.Get()), 0xfffce1cb);
    // The ring goes in first and the face second; keep that order, since the states are told apart
    // by nothing else here. Having no content to give it a size, the ring has to fill its seat
    // both ways.
    IGPWidgetSeat* ringSeat = check->AddState(border.Get());
    QcdSetHorz(ringSeat, kQcdFill);
    QcdSetVert(ringSeat, kQcdFill);
    check->AddState(
        MakeSimpleFace(gui, image, text, true, borderWidth, imageSize, borderColor, flagABorderColor).Get());
    return made;
}

IQuiControl* CQcdButton::CreateSimpleIcon(IQXVGui* gui, const char* image, int borderWidth, int imageSize,
                                          unsigned borderColor, unsigned flagABorderColor)
{
    if (gui == nullptr)
        return nullptr;
    // No button wraps this face, so Leak passes the reference on to the caller. With Get the
    // temporary would drop its reference before the caller had the pointer.
    return MakeSimpleFace(gui, image, nullptr, false, borderWidth, imageSize, borderColor, flagABorderColor)
        .Leak();
}

IQuiPopup* CQcdButton::CreateSimplePopup(IQXVGui* gui, const char* image, const char* text, int borderWidth,
                                         int imageSize, unsigned borderColor, unsigned flagABorderColor)
{
    if (gui == nullptr)
        return nullptr;
    IQuiControl* popup = WrapFace(
        gui->CreatePopup(""),
        MakeSimpleFace(gui, image, text, true, borderWidth, imageSize, borderColor, flagABorderColor).Get());
    return dynamic_cast<IQuiPopup*>(popup);
}

IQuiPopup* CQcdButton::CreateSimplePopup(IQXVGui* gui, const char* image, int borderWidth, int imageSize,
                                         unsigned borderColor, unsigned flagABorderColor)
{
    if (gui == nullptr)
        return nullptr;
    // The picture-only face again, this time in a popup: the text is null and the flag false, so
    // no label is made.
    IQuiControl* popup =
        WrapFace(gui->CreatePopup(""), MakeSimpleFace(gui, image, nullptr, false, borderWidth, imageSize,
                                                      borderColor, flagABorderColor)
                                           .Get());
    return dynamic_cast<IQuiPopup*>(popup);
}

// Public because it can be used on a border made elsewhere; MakeSimpleFace calls it for its own.
// Without a factory, a border or a new style, the border keeps its present look.
void CQcdButton::DecorateButtonBorder(IQXVGui* gui, IQuiBorder* border, unsigned color, unsigned flagAColor)
{
    IGPStyleFactory* factory = gui != nullptr ? gui->GetStyleFactory() : nullptr;
    if (factory == nullptr || border == nullptr)
        return;
    RefPtr<IGPMostBrushStyle> style = RefPtr<IGPMostBrushStyle>::Adopt(factory->CreateMostBrushStyle());
    if (!style)
        return;
    QcdSetPlain(style->GetBrush(0, 0, 0), color);
    QcdSetPlain(style->GetBrush(0, 1, 0), flagAColor);
    // Flag A changes the colour only in mouse state 0, where it selects flagAColor instead of
    // color. States 1 and 2 get the same two colours for both values of the flag.
    for (int flagA = 0; flagA < 2; ++flagA) {
        QcdSetPlain(style->GetBrush(1, flagA, 0), 0xff1595ee);
        QcdSetPlain(style->GetBrush(2, flagA, 0), 0xff5bc0f7);
    }
    // This brush is set apart from the mouse brushes and takes the plain colour, never flagAColor.
    QcdSetPlain(style->GetEnableBrush(0, 0), color);
    QcdSetBorderStyle(border, style.Get());
}
