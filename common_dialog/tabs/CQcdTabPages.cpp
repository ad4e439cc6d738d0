/*
 * Builds the controls of a tab strip and the painter behind its tabs. CreateTabItem nests a
 * mouser, a background and a row, and takes its painter from the caller, else from
 * QcdSharedTabPainter, which makes one through CreateTabPagePainter on first need and keeps it in
 * a global. When no painter is to be had, the same gradient set is put straight on the tab's
 * background. DecorateTabPages is separate: it frames the strip of an existing tab pages control,
 * with an outer border in the painter's line color.
 */
#include "QCD/CQcdTabPages.h"

#include "GP/IGPBitmap.h"
#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPPainter.h"
#include "GP/IGPPainterManager.h"
#include "GP/IGPPainterTabPages.h"
#include "GP/IGPStyleFactory.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiMouser.h"
#include "QUI/IQuiTabPages.h"
#include "QXV/IQXVPainter.h"
#include "common/graphics/CGPEdge.h"
#include "common_dialog/entry/QcdLibrary.h"
#include "common_dialog/kit/QcdKit.h"

namespace {

// The style comes back null when there is no gui or no style factory, so callers test it or pass
// the null on.
RefPtr<IGPMostBrushStyle> MakeStandardGradientSet(IQXVGui* gui)
{
    IGPStyleFactory* factory = gui != nullptr ? gui->GetStyleFactory() : nullptr;
    RefPtr<IGPMostBrushStyle> style = factory != nullptr
                                          ? RefPtr<IGPMostBrushStyle>::Adopt(factory->CreateMostBrushStyle())
                                          : RefPtr<IGPMostBrushStyle>();
    QcdSetStandardNormal(style.Get());
    QcdSetStandardOver(style.Get());
    QcdSetStandardFlagA(style.Get());
    return style;
}

constexpr uint32_t kQcdTabLineColor = 0xffd28756;

IGPPainter* g_qcdSharedTabPainter = nullptr;

} // namespace

IGPPainter* QcdSharedTabPainter(IQXVGui* gui)
{
    // The factory is asked on every call, before the kept painter: without it the answer is null
    // even when a painter was made earlier.
    if (QcdPainterFactory() == nullptr)
        return nullptr;
    // The first gui to arrive supplies the gradient set for all later tabs; a failed creation
    // leaves null here and is tried again on the next call.
    if (g_qcdSharedTabPainter == nullptr)
        g_qcdSharedTabPainter = CQcdTabPages::CreateTabPagePainter(gui, 4, 1);
    return g_qcdSharedTabPainter;
}

CQcdTabPages& CQcdTabPages::operator=(const CQcdTabPages&)
{
    return *this;
}

CQcdTabPages& CQcdTabPages::operator=(CQcdTabPages&&)
{
    return *this;
}

IQuiControl* CQcdTabPages::CreateTabItem(IQuiControl* content, IQXVGui* gui, IGPPainter* painter,
                                         const char* image, const CGPEdge* insets)
{
    if (gui == nullptr)
        return nullptr;
    // The mouser is returned with its creation reference, which passes to the caller. Background
    // and row are held here only until the function ends, so the wraps must keep them alive.
    IQuiControl* mouser = gui->CreateMouser("");
    // A mouser made by the toolkit leaves the buttons alone; the tab's press is what makes
    // it the current tab.
    if (auto* pointer = dynamic_cast<IQuiMouser*>(mouser))
        pointer->SetIgnoreButtons(false);
    RefPtr<IQuiControl> background = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    auto* decoration = dynamic_cast<IQuiBackground*>(background.Get());
    if (decoration != nullptr) {
        // The painter is asked first, before the toolkit's own background painter.
        IGPPainter* face = painter != nullptr ? painter : QcdSharedTabPainter(gui);
        if (face != nullptr && decoration->GetPainterManager() != nullptr)
            decoration->GetPainterManager()->SetFirstProvider(face);
        else if (face == nullptr)
            // Without the painter library the tab's own brush shows the standard gradient
            // set its tab-page painter would draw.
            QcdSetBackgroundStyle(decoration, MakeStandardGradientSet(gui).Get());
        // Insets are narrowed to signed bytes, so they should stay within -128 to 127; 200 would
        // arrive as -56. Without insets 5, 2, 3 and 1 are used for left, top, right and bottom.
        if (insets != nullptr)
            decoration->SetOptions(static_cast<int8_t>(insets->left), static_cast<int8_t>(insets->top),
                                   static_cast<int8_t>(insets->right), static_cast<int8_t>(insets->bottom));
        else
            decoration->SetOptions(5, 2, 3, 1);
    }
    const bool withImage = image != nullptr && image[0] != '\0';
    RefPtr<IQuiControl> row = QcdMakeBox(gui, "", 0, withImage ? 3 : 0);
    if (withImage) {
        RefPtr<IGPBitmap> bitmap = QcdLoadBitmap(gui, image, false);
        QcdAlign(QcdAddItem(row.Get(), QcdMakePicture(gui, "", bitmap.Get()).Get()), false, kQcdAlignCentre);
    }
    QcdAlign(QcdAddItem(row.Get(), content), false, kQcdAlignCentre);
    QcdWrap(decoration, row.Get());
    QcdWrap(mouser, background.Get());
    return mouser;
}

IQuiControl* CQcdTabPages::CreateTabItem(IQXVGui* gui, const char* text, IGPPainter* painter,
                                         const char* image, const CGPEdge* insets)
{
    if (gui == nullptr)
        return nullptr;
    // Null or empty text makes no label, and the row is then handed a null content, so that a tab
    // can show its image only.
    RefPtr<IQuiControl> label =
        text != nullptr && text[0] != '\0' ? QcdMakeStatic(gui, "", text) : RefPtr<IQuiControl>();
    return CreateTabItem(label.Get(), gui, painter, image, insets);
}

// The caller owns the painter. The style factory is the toolkit's when one is given; the
// brush style is counted, so the painter keeps its own reference.
IGPPainter* CQcdTabPages::CreateTabPagePainter(IQXVGui* gui, int kind, char variant)
{
    IQXVPainter* factory = QcdPainterFactory();
    if (factory == nullptr)
        return nullptr;
    IGPPainter* painter =
        factory->NewTabPageBackgroundPainter(static_cast<uint32_t>(kind), static_cast<uint8_t>(variant));
    auto* tabs = dynamic_cast<IGPPainterTabPages*>(painter);
    // A painter of another kind is returned as it was made, without gradient set or line color.
    if (tabs == nullptr)
        return painter;
    RefPtr<IGPMostBrushStyle> style = MakeStandardGradientSet(gui);
    if (style)
        tabs->SetBrushStyle(style.Get());
    tabs->SetLineColor(kQcdTabLineColor);
    return painter;
}

void CQcdTabPages::DecorateTabPages(IQXVGui* gui, IQuiTabPages* pages)
{
    if (gui == nullptr || pages == nullptr)
        return;
    RefPtr<IQuiControl> outer = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    RefPtr<IQuiControl> background = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    RefPtr<IQuiControl> inner = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    auto* outerBorder = dynamic_cast<IQuiBorder*>(outer.Get());
    auto* innerBorder = dynamic_cast<IQuiBorder*>(inner.Get());
    // Checked before pages is touched: without both borders the tab pages stay as they were.
    if (outerBorder == nullptr || innerBorder == nullptr)
        return;
    outerBorder->SetEdges(0, 1, 0, 0);
    QcdSetBorderColor(outerBorder, 0xffd28756);
    QcdSetBackgroundColor(dynamic_cast<IQuiBackground*>(background.Get()), 0xffefefef);
    innerBorder->SetEdges(0, 0, 0, 1);
    innerBorder->SetOptions(3, 3, 3, 3);
    QcdSetBorderColor(innerBorder, 0xffc6c6c6);
    QcdSetHorz(QcdWrap(outerBorder, background.Get()), kQcdFill);
    IGPWidgetSeat* innerSeat = QcdWrap(background.Get(), inner.Get());
    QcdSetHorz(innerSeat, kQcdFill);
    QcdSetVert(innerSeat, kQcdFill);
    // The tab pages wrap their tab list in containers only: a box around the outer border
    // takes the list's place, and a box inside the inner border holds it.
    RefPtr<IQuiControl> strip = QcdMakeBox(gui, "", 0, 0);
    IGPWidgetSeat* outerSeat = QcdAddItem(strip.Get(), outer.Get());
    QcdSetHorz(outerSeat, kQcdFill);
    QcdSetVert(outerSeat, kQcdFill);
    RefPtr<IQuiControl> tabsPlace = QcdMakeBox(gui, "", 0, 0);
    IGPWidgetSeat* placeSeat = QcdWrap(innerBorder, tabsPlace.Get());
    QcdSetHorz(placeSeat, kQcdFill);
    QcdSetVert(placeSeat, kQcdFill);
    // From the outside in, the chain is now strip, outer border, background, inner border and
    // tabsPlace. Its two ends are what WrapTabs is given, so every link between them has to be in
    // place by now.
    pages->WrapTabs(strip.Get(), tabsPlace.Get());
    QcdSetHorz(pages->GetPagesSeat(), kQcdFill);
    QcdSetVert(pages->GetPagesSeat(), kQcdFill);
}
