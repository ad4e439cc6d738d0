/*
 * Dresses a toolkit scroll bar in skin bitmaps: background, thumb and two arrows. The horizontal
 * and vertical entry points differ only in the bitmap names, mode and arrow kinds they hand to
 * DecorateBar, which builds the pictures, sets their painters and gives them to the bar.
 * DecorateScrollArrow also serves a single arrow, and gives it one picture for each of three mouse
 * states. Nothing is kept between calls, and a null gui or target leaves the call without effect.
 */
#include "QCD/CQcdScrollbar.h"

#include "GP/IGPBitmap.h"
#include "GP/IGPPainterImage.h"
#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiPicture.h"
#include "QUI/IQuiScrollArrow.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiScrollSlider.h"
#include "QUI/IQuiStateBundle.h"
#include "common_dialog/kit/QcdKit.h"

namespace {

struct ArrowImages
{
    const char* normal;
    const char* over;
    const char* pushed;
};

// By arrow kind: 0 left, 1 top, 3 bottom, any other right.
ArrowImages ArrowImagesOf(char kind)
{
    switch (kind) {
    case 0:
        return {"hla_normal.bmp", "hla_over.bmp", "hla_pushed.bmp"};
    case 1:
        return {"vta_normal.bmp", "vta_over.bmp", "vta_pushed.bmp"};
    case 3:
        return {"vba_normal.bmp", "vba_over.bmp", "vba_pushed.bmp"};
    default:
        return {"hra_normal.bmp", "hra_over.bmp", "hra_pushed.bmp"};
    }
}

// "scroll/<name>", or "scroll/<set>/<name>" for a set other than 0; a name too long for the
// buffer loads nothing.
RefPtr<IQuiControl> MakeSkinPicture(IQXVGui* gui, char imageSet, const char* name)
{
    // Set 3 and hblock.bmp give scroll/3/hblock.bmp, while set 0 gives scroll/hblock.bmp. The cast
    // through signed char prints the same number whether or not the compiler's char is signed, so
    // 255 comes out as -1.
    char path[128];
    const bool named = imageSet != 0 ? QcdFormat(path, sizeof path, "scroll/%d/%s",
                                                 static_cast<int>(static_cast<signed char>(imageSet)), name)
                                     : QcdFormat(path, sizeof path, "scroll/%s", name);
    RefPtr<IGPBitmap> image = named ? QcdLoadBitmap(gui, path, false) : RefPtr<IGPBitmap>();
    return QcdMakePicture(gui, "", image.Get());
}

// The picture settings triple: the image painter's mode and its two slices.
void SetPictureSettings(IQuiControl* picture, uint8_t mode, int32_t firstSlice, int32_t middleSlice)
{
    auto* face = dynamic_cast<IQuiPicture*>(picture);
    auto* painter = face != nullptr ? dynamic_cast<IGPPainterImage*>(face->GetPainter()) : nullptr;
    if (painter != nullptr)
        painter->SetModeAndSlices(mode, firstSlice, middleSlice);
}

void DecorateBar(IQXVGui* gui, IQuiScrollBar* bar, char imageSet, const char* background, const char* block,
                 uint8_t mode, char firstArrow, char secondArrow)
{
    if (gui == nullptr || bar == nullptr)
        return;
    RefPtr<IQuiControl> back = MakeSkinPicture(gui, imageSet, background);
    SetPictureSettings(back.Get(), mode, -1, 0);
    bar->SetBackControl(back.Get());
    RefPtr<IQuiControl> thumb = MakeSkinPicture(gui, imageSet, block);
    SetPictureSettings(thumb.Get(), mode, 2, 2);
    if (auto* slider = dynamic_cast<IQuiScrollSlider*>(bar->GetSlider())) {
        slider->SetThumbControl(thumb.Get());
        IGPWidgetSeat* thumbSeat = slider->GetThumbSeat();
        // mode doubles as the direction: DecorateHorzScroll passes 2 and DecorateVertScroll 1, so
        // a new mode value would be treated as vertical here.
        const bool horizontal = mode == 2;
        if (horizontal) {
            QcdSetHorz(thumbSeat, kQcdFill);
        } else {
            QcdSetVert(thumbSeat, kQcdFill);
        }
        if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(thumbSeat))
            placer->SetMinSize(horizontal, 9);
    }
    // GetArrow(1) gets the first kind and GetArrow(2) the second: left and right for a horizontal
    // bar, top and bottom for a vertical one. A missing arrow casts to null and
    // DecorateScrollArrow skips it.
    CQcdScrollbar::DecorateScrollArrow(gui, dynamic_cast<IQuiScrollArrow*>(bar->GetArrow(1)), imageSet,
                                       firstArrow);
    CQcdScrollbar::DecorateScrollArrow(gui, dynamic_cast<IQuiScrollArrow*>(bar->GetArrow(2)), imageSet,
                                       secondArrow);
    QcdSetHorz(bar->GetTrackSeat(), kQcdFill);
    QcdSetVert(bar->GetTrackSeat(), kQcdFill);
}

} // namespace

CQcdScrollbar& CQcdScrollbar::operator=(const CQcdScrollbar&)
{
    return *this;
}

CQcdScrollbar& CQcdScrollbar::operator=(CQcdScrollbar&&)
{
    return *this;
}

void CQcdScrollbar::DecorateHorzScroll(IQXVGui* gui, IQuiScrollBar* bar, char imageSet)
{
    // Arrow kind 2 has no case of its own in ArrowImagesOf and takes the default, the right arrow.
    DecorateBar(gui, bar, imageSet, "hbackground.bmp", "hblock.bmp", 2, 0, 2);
}

void CQcdScrollbar::DecorateVertScroll(IQXVGui* gui, IQuiScrollBar* bar, char imageSet)
{
    DecorateBar(gui, bar, imageSet, "vbackground.bmp", "vblock.bmp", 1, 1, 3);
}

void CQcdScrollbar::DecorateScrollArrow(IQXVGui* gui, IQuiScrollArrow* arrow, char imageSet, char kind)
{
    if (gui == nullptr || arrow == nullptr)
        return;
    const ArrowImages images = ArrowImagesOf(kind);
    RefPtr<IQuiControl> bundle = RefPtr<IQuiControl>::Adopt(gui->CreateStateBundle("", 1));
    if (auto* states = dynamic_cast<IQuiStateBundle*>(bundle.Get())) {
        // The indexes 0, 1 and 2 stand for normal, over and pushed. Each picture's own reference
        // ends with its statement, so the bundle has to hold one for as long as it shows the
        // picture.
        states->SetMouseStateControl(0, MakeSkinPicture(gui, imageSet, images.normal).Get());
        states->SetMouseStateControl(1, MakeSkinPicture(gui, imageSet, images.over).Get());
        states->SetMouseStateControl(2, MakeSkinPicture(gui, imageSet, images.pushed).Get());
    }
    arrow->SetControl(bundle.Get());
}
