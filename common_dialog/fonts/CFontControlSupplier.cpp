/*
 * Builds the visible control for a font item out of the values stored in its placeholder's bag.
 * CreateControl makes a label in the family's own face and puts it in the shared button-and-border
 * face; UpdateControl later finds that label by its name and renews its text. The item face is
 * also a free function, so that the size box can wrap its own labels in it.
 */
#include "common_dialog/fonts/CFontControlSupplier.h"

#include "BD/IBDPropBag.h"
#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPStyleFactory.h"
#include "QCD/CQcdFont.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiButton.h"
#include "common_dialog/kit/QcdKit.h"

CFontControlSupplier::CFontControlSupplier(IQXVGui* gui) : m_gui(gui) {}

int CFontControlSupplier::Release()
{
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const int left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

IQuiControl* QcdMakeFontItemFace(IQXVGui* gui, IQuiControl* content)
{
    if (gui == nullptr)
        return nullptr;
    // The button's creation reference is not adopted here, since it passes to the caller; the
    // border's is adopted and dropped on return.
    IQuiControl* button = gui->CreateButton("");
    // A button takes its own click; the item's must reach the list's chooser, which makes
    // the item current and tells the list's handler.
    if (auto* pass = dynamic_cast<IQuiButton*>(button))
        pass->SetPassDragEnd(true);
    RefPtr<IQuiControl> border = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    if (auto* edges = dynamic_cast<IQuiBorder*>(border.Get())) {
        edges->SetEdges(2, 2, 2, 2);
        edges->SetOptions(1, 1, 1, 1);
        IGPStyleFactory* factory = gui->GetStyleFactory();
        RefPtr<IGPMostBrushStyle> style =
            factory != nullptr ? RefPtr<IGPMostBrushStyle>::Adopt(factory->CreateMostBrushStyle())
                               : RefPtr<IGPMostBrushStyle>();
        // Both values of the last brush index get the same colours, so that index makes no visible
        // difference. Without a style the loop does not run.
        for (int flagB = 0; style && flagB < 2; ++flagB) {
            QcdSetPlain(QcdMostBrush(style.Get(), 0, 0, flagB), 0xffffffff);
            QcdSetPlain(QcdMostBrush(style.Get(), 0, 1, flagB), 0xff94e6fb);
            QcdSetPlain(QcdMostBrush(style.Get(), 1, 0, flagB), 0xff5bc0f7);
            QcdSetPlain(QcdMostBrush(style.Get(), 1, 1, flagB), 0xff087fe8);
            QcdSetPlain(QcdMostBrush(style.Get(), 2, 0, flagB), 0xff94e6fb);
            QcdSetPlain(QcdMostBrush(style.Get(), 2, 1, flagB), 0xff94e6fb);
        }
        QcdSetBorderStyle(edges, style.Get());
    }
    QcdSetHorz(QcdWrap(border.Get(), content), kQcdFill);
    QcdSetHorz(QcdWrap(button, border.Get()), kQcdFill);
    return button;
}

// Each family shows in its own face, at the item's display size ("s") and weight ("b").
IQuiControl* CFontControlSupplier::CreateControl(IQuiControl* item)
{
    IBDPropBag* bag = item != nullptr ? item->GetUserBag(false) : nullptr;
    if (bag == nullptr || m_gui == nullptr)
        return nullptr;
    const char* face = bag->GetString("n");
    // The narrowing cast loses nothing for bags filled by CFontEnumerator, whose sizes lie in
    // 8..12.
    const QcdFontSpec font{static_cast<uint8_t>(bag->GetInt("s")), bag->GetBool("b"), 0, face};
    RefPtr<IQuiControl> label = QcdMakeStatic(m_gui, CQcdFont::CONTROL_NAME_FONTFACE, face, font);
    return QcdMakeFontItemFace(m_gui, label.Get());
}

void CFontControlSupplier::UpdateControl(IQuiControl* item, IQuiControl* control)
{
    IBDPropBag* bag = item != nullptr ? item->GetUserBag(false) : nullptr;
    if (bag == nullptr || control == nullptr)
        return;
    // Only the text is renewed; the label keeps the face, size and weight it was created with.
    QcdSetText(control->FindControl(CQcdFont::CONTROL_NAME_FONTFACE, nullptr, true), bag->GetString("n"));
}
