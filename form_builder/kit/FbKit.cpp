/*
 * Builds and dresses user-interface controls: pictures, boxes, text, backgrounds, borders, brush
 * styles and tree views. The functions keep no state between calls and reach a control's abilities
 * by dynamic_cast. A control made here is put in place by FbAddItem, FbAddToolbarItem, FbWrap or
 * FbSetSplitterItem, and the seat they return goes to FbSetHorz, FbSetVert, FbAlign or
 * FbSetVisibility. Since dynamic_cast of null gives null, the result of a failed step can be
 * passed on unchecked: later steps do nothing. The caller must keep the returned RefPtr until
 * something else holds the object.
 */
#include "form_builder/kit/FbKit.h"

#include "BD/IBDValue.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPMouseBrushStyle.h"
#include "GP/IGPPainterBackground.h"
#include "GP/IGPPainterBorder.h"
#include "GP/IGPPainterTree.h"
#include "GP/IGPResource.h"
#include "GP/IGPStyleFactory.h"
#include "GP/IGPWidgetPlacer.h"
#include "QCD/CQcdScrollbar.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiActionButtonBinding.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBox.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiChanger.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiPicture.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiScrollFrame.h"
#include "QUI/IQuiSplitter.h"
#include "QUI/IQuiTextBase.h"
#include "QUI/IQuiToolbar.h"
#include "QUI/IQuiTree.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/values/CLQValue.h"

// Compares without regard to ASCII case. A null matches nothing, not even another null.
bool FbSameName(const char* name, const char* expected)
{
    if (name == nullptr || expected == nullptr)
        return false;
    // Only A to Z are folded, whatever the locale, so bytes outside ASCII must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (; *name != '\0' && *expected != '\0'; ++name, ++expected) {
        if (lower(*name) != lower(*expected))
            return false;
    }
    // The loop stops at the first terminator, so the names are equal only if both ended there:
    // "Grid" against "GridRow" compares '\0' with 'R' and fails.
    return *name == *expected;
}

// An empty pointer stands for a missing resource manager, an empty name and a failed load alike;
// FbMakePicture accepts it as "no image".
RefPtr<IGPBitmap> FbLoadBitmap(IQXVGui* gui, const char* name)
{
    IGPResource* resource = gui != nullptr ? gui->GetResource() : nullptr;
    if (resource == nullptr || name == nullptr || name[0] == '\0')
        return {};
    return RefPtr<IGPBitmap>::Adopt(resource->LoadBitmap(name, false, nullptr));
}

RefPtr<IQuiControl> FbMakePicture(IQXVGui* gui, const char* name, IGPBitmap* bitmap)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> picture = RefPtr<IQuiControl>::Adopt(gui->CreatePicture(FbText(name)));
    if (auto* face = dynamic_cast<IQuiPicture*>(picture.Get()); face != nullptr && bitmap != nullptr)
        face->SetImage(bitmap);
    return picture;
}

// The direction is given at creation and again through IQuiBox; the interval can only be set on a
// control that has that interface.
RefPtr<IQuiControl> FbMakeBox(IQXVGui* gui, const char* name, uint8_t direction, int16_t interval)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> box =
        RefPtr<IQuiControl>::Adopt(gui->CreateBox(FbText(name), static_cast<int8_t>(direction)));
    if (auto* items = dynamic_cast<IQuiBox*>(box.Get())) {
        items->SetDirection(direction);
        items->SetInterval(interval);
    }
    return box;
}

RefPtr<IQuiControl> FbMakeStatic(IQXVGui* gui, const char* name, const char* text, const FbFont& font)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> label = RefPtr<IQuiControl>::Adopt(gui->CreateStatic(FbText(name), 38, nullptr));
    // The font goes first so that the text set next is measured in it.
    FbSetFont(label.Get(), font);
    FbSetText(label.Get(), text);
    return label;
}

RefPtr<IQuiControl> FbMakeEdit(IQXVGui* gui, const char* name, const char* text, const FbFont& font)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> edit = RefPtr<IQuiControl>::Adopt(gui->CreateEdit(FbText(name), nullptr));
    FbSetFont(edit.Get(), font);
    FbSetText(edit.Get(), text);
    return edit;
}

// Changes the font object the control hands out, in place. A control that is no text control, or
// has no font, stays as it was.
void FbSetFont(IQuiControl* control, const FbFont& font)
{
    auto* text = dynamic_cast<IQuiTextBase*>(control);
    CGPFont* face = text != nullptr ? text->GetFont() : nullptr;
    if (face == nullptr)
        return;
    face->SetSize(font.size);
    face->SetBold(font.bold);
    // A colour of 0 means "keep the present one", so transparent black cannot be asked for.
    if (font.color != 0)
        face->SetTextColor(font.color);
    // The engine measures its text when the text is set: setting it again lays it out in
    // the new font.
    FbSetText(control, FbGetText(control).c_str());
}

void FbSetText(IQuiControl* control, const char* text)
{
    // Lets FbMakeStatic and FbMakeEdit pass on a control that could not be created.
    if (control == nullptr)
        return;
    // The text controls take their text as a string value.
    RefPtr<IBDValue> value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueString));
    value->SetString(FbText(text));
    control->SetValue(value.Get());
}

// The control writes its text into a string value made here. The result is a string of its own, so
// it outlives that value, which is released on return.
std::string FbGetText(IQuiControl* control)
{
    if (control == nullptr)
        return {};
    RefPtr<IBDValue> value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueString));
    control->GetValue(value.Get());
    return FbText(value->GetString());
}

RefPtr<IQuiControl> FbMakeBackground(IQXVGui* gui, uint32_t color, int8_t left, int8_t top, int8_t right,
                                     int8_t bottom)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> background = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    auto* decoration = dynamic_cast<IQuiBackground*>(background.Get());
    if (decoration == nullptr)
        return background;
    decoration->SetOptions(left, top, right, bottom);
    // For 0x00ffffff the top byte is 0 and the brush keeps its initial state, while 0xffeeeeee
    // gives 0xff and goes on to the fill. The edges are set before this, so they apply in both
    // cases.
    if ((color >> 24) == 0)
        return background; // a plain fill ignores alpha: this colour would paint black
    auto* painter = dynamic_cast<IGPPainterBackground*>(decoration->GetPainter());
    if (CGPBrush* brush = painter != nullptr ? painter->GetNormalBrush() : nullptr) {
        brush->SetKind(1);
        brush->SetColor(color);
    }
    return background;
}

// Null means nothing was added. The seat setters ignore a null seat, so a caller that must know
// has to test the result.
IGPWidgetSeat* FbAddItem(IQuiControl* box, IQuiControl* control)
{
    auto* items = dynamic_cast<IQuiBoxBase*>(box);
    return items != nullptr && control != nullptr ? items->AddItem(control, false) : nullptr;
}

IGPWidgetSeat* FbAddToolbarItem(IQuiControl* toolbar, IQuiControl* control)
{
    auto* items = dynamic_cast<IQuiToolbar*>(toolbar);
    return items != nullptr && control != nullptr ? items->AddItem(control, false) : nullptr;
}

// IQuiBuddy is tried first and so wins for a wrapper that offers both interfaces. The seat is read
// from the control itself, and only after the wrapper has taken it.
IGPWidgetSeat* FbWrap(IQuiControl* wrapper, IQuiControl* control)
{
    if (wrapper == nullptr || control == nullptr)
        return nullptr;
    if (auto* buddy = dynamic_cast<IQuiBuddy*>(wrapper))
        buddy->SetControl(control);
    else if (auto* single = dynamic_cast<IQuiControlY*>(wrapper))
        single->SetControl(control);
    else
        return nullptr;
    return control->GetSeat();
}

// The pane's seat is asked for only once the splitter has accepted the control; a refusal gives
// null.
IGPWidgetSeat* FbSetSplitterItem(IQuiControl* splitter, bool first, IQuiControl* control)
{
    auto* panes = dynamic_cast<IQuiSplitter*>(splitter);
    if (panes == nullptr || control == nullptr || !panes->SetItem(first, control))
        return nullptr;
    return panes->GetItemSeat(first);
}

void FbSetHorz(IGPWidgetSeat* seat, uint8_t mode, int32_t value)
{
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat))
        placer->SetHorzMode(mode, value);
}

void FbSetVert(IGPWidgetSeat* seat, uint8_t mode, int32_t value)
{
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat))
        placer->SetVertMode(mode, value);
}

void FbAlign(IGPWidgetSeat* seat, bool horizontal, uint8_t alignment)
{
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat))
        placer->SetAlign(horizontal, alignment);
}

void FbSetVisibility(IGPWidgetSeat* seat, uint8_t visibility)
{
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat))
        placer->SetDisplay(visibility);
}

// A seat without a placer also gives 0, so 0 alone does not prove which display mode is set.
uint8_t FbGetVisibility(IGPWidgetSeat* seat)
{
    auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat);
    return placer != nullptr ? placer->GetDisplay() : 0;
}

void FbSetMargins(IQuiControl* control, int8_t left, int8_t top, int8_t right, int8_t bottom)
{
    if (auto* standing = dynamic_cast<IQuiControlX*>(control))
        standing->SetMargins(left, top, right, bottom);
}

namespace {

// Equal colours make a plain fill (kind 1), different ones a gradient (kind 2), where the first
// colour goes through SetGradientColor instead of SetColor. A null brush is ignored, so callers
// can pass a style's GetBrush result directly.
void FbPaint(CGPBrush* brush, uint32_t from, uint32_t to)
{
    if (brush == nullptr)
        return;
    if (from == to) {
        brush->SetKind(1);
        brush->SetColor(from);
        return;
    }
    brush->SetKind(2);
    brush->SetGradientColor(from);
    brush->SetColor2(to);
    brush->SetGradientParam(1);
}

} // namespace

// A null style leaves the painter's own brush; the edges are set either way.
RefPtr<IQuiControl> FbMakeBorder(IQXVGui* gui, int16_t horizontal, int16_t vertical, IGPBrushStyle* style)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> border = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    auto* decoration = dynamic_cast<IQuiBorder*>(border.Get());
    if (decoration == nullptr)
        return border;
    decoration->SetEdgesHV(horizontal, vertical);
    auto* painter = dynamic_cast<IGPPainterBorder*>(decoration->GetPainter());
    if (painter != nullptr && style != nullptr)
        painter->SetBrushStyle(style);
    return border;
}

// A null style changes nothing, so this cannot be used to take a style off again.
void FbSetBackgroundStyle(IQuiControl* background, IGPBrushStyle* style)
{
    auto* decoration = dynamic_cast<IQuiBackground*>(background);
    auto* painter =
        decoration != nullptr ? dynamic_cast<IGPPainterBackground*>(decoration->GetPainter()) : nullptr;
    if (painter != nullptr && style != nullptr)
        painter->SetBrushStyle(style);
}

// Each state passes the same colour twice to FbPaint and so gets a plain fill. The disabled colour
// lives in a separate set, reached by GetEnableBrush.
RefPtr<IGPBrushStyle> FbMakeMouseStyle(IQXVGui* gui, uint32_t normal, uint32_t over, uint32_t pressed,
                                       uint32_t disabled)
{
    IGPStyleFactory* factory = gui != nullptr ? gui->GetStyleFactory() : nullptr;
    if (factory == nullptr)
        return {};
    RefPtr<IGPMouseBrushStyle> style =
        RefPtr<IGPMouseBrushStyle>::Adopt(factory->CreateMouseBrushStyle(false, true));
    if (!style)
        return {};
    FbPaint(style->GetBrush(0), normal, normal);
    FbPaint(style->GetBrush(1), over, over);
    FbPaint(style->GetBrush(2), pressed, pressed);
    FbPaint(style->GetEnableBrush(0), disabled, disabled);
    // This second pointer takes a reference of its own, which the caller receives; the adopted one
    // is dropped when style goes out of scope.
    return RefPtr<IGPBrushStyle>(style.Get());
}

RefPtr<IGPMostBrushStyle> FbMakeMostStyle(IQXVGui* gui)
{
    IGPStyleFactory* factory = gui != nullptr ? gui->GetStyleFactory() : nullptr;
    if (factory == nullptr)
        return {};
    return RefPtr<IGPMostBrushStyle>::Adopt(factory->CreateMostBrushStyle());
}

// Paints the brushes of both focus values alike, so focus does not change the look: mouse 1 with
// selected 0 fills GetBrush(1, 0, 0) and GetBrush(1, 0, 1).
void FbSetMostBrush(IGPMostBrushStyle* style, int mouse, int selected, uint32_t from, uint32_t to)
{
    if (style == nullptr)
        return;
    for (int focused = 0; focused < 2; ++focused)
        FbPaint(style->GetBrush(mouse, selected, focused), from, to);
}

RefPtr<IQuiControl> FbMakeTreeScrollFrame(IQXVGui* gui)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> frame = RefPtr<IQuiControl>::Adopt(gui->CreateScrollFrame("", 7));
    auto* scroll = dynamic_cast<IQuiScrollFrame*>(frame.Get());
    if (scroll != nullptr) {
        CQcdScrollbar::DecorateHorzScroll(gui, dynamic_cast<IQuiScrollBar*>(scroll->GetHorzScrollBar()), 1);
        CQcdScrollbar::DecorateVertScroll(gui, dynamic_cast<IQuiScrollBar*>(scroll->GetVertScrollBar()), 1);
        // The corner cell belongs to neither scroll bar, so it needs a fill of its own. The
        // temporary keeps the background alive through the call and lets go right after it.
        gui->SetSeatControl(scroll->GetCornerCell(), FbMakeBackground(gui, 0xffeeeeee, 0, 0, 0, 0).Get());
    }
    return frame;
}

// Takes only the target off the expander's binding. Does nothing when the expander is no changer,
// has no binding or the target is null.
void FbUnbindExpander(IQuiControl* expander, IQuiControl* target)
{
    auto* faces = dynamic_cast<IQuiChanger*>(expander);
    IQuiActionButtonBinding* binding = faces != nullptr ? faces->GetBinding() : nullptr;
    if (binding != nullptr && target != nullptr)
        binding->UnbindControl(target);
}

// Returns empty, with the tree untouched, when there is no gui or the control is no tree.
// Otherwise the tree and the caller share the returned chooser. The handler is added here but not
// removed anywhere in these helpers, so taking it off is left to the caller.
RefPtr<CQuiSelectionChooser> FbSetUpTree(IQXVGui* gui, IQuiControl* tree, IQuiControlEvent* handler)
{
    auto* view = dynamic_cast<IQuiTree*>(tree);
    if (gui == nullptr || view == nullptr)
        return {};
    view->SetMarginsHV(3, 3);
    tree->AddEventHandler(handler, 0, 0, false);
    RefPtr<CQuiSelectionChooser> chooser =
        RefPtr<CQuiSelectionChooser>::Adopt(gui->CreateSelectionChooser(0));
    view->SetSelectionChooser(chooser.Get());
    if (IGPPainterTree* painter = view->GetTreePainter())
        painter->SetColor(0xffe9e9e9);
    return chooser;
}
