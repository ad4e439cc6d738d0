/*
 * Builds the parts caption bars are put together from: a background with a gradient brush, a logo
 * picture and a bundle of button pictures by mouse state. Each factory result is adopted into a
 * RefPtr at once, so early returns release it. A missing toolkit or a control of another kind ends
 * a builder early with null or with the bare control, so callers must expect either.
 */
#include "common_dialog/captions/CaptionParts.h"

#include <string>

#include "GP/IGPActiveBrushStyle.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPStyleFactory.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiGray.h"
#include "QUI/IQuiStateBundle.h"
#include "common_dialog/kit/QcdKit.h"

RefPtr<IGPBrushStyle> QcdMakeCaptionStyle(IQXVGui* gui)
{
    IGPStyleFactory* factory = gui != nullptr ? gui->GetStyleFactory() : nullptr;
    if (factory == nullptr)
        return {};
    RefPtr<IGPActiveBrushStyle> style = RefPtr<IGPActiveBrushStyle>::Adopt(factory->CreateActiveBrushStyle());
    if (!style)
        return {};
    QcdSetGradient(style->GetBrush(1), 0xffeec3a4, 0xffd28756);
    QcdSetGradient(style->GetBrush(0), 0xffa88a8a, 0xff444444);
    // The local reference goes away on return, so the base-typed RefPtr is built from the raw
    // pointer and not adopted.
    return RefPtr<IGPBrushStyle>(style.Get());
}

RefPtr<IQuiControl> QcdWrapCaption(IQXVGui* gui, IQuiControl* content, int8_t left, int8_t top, int8_t right,
                                   int8_t bottom)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> background = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    auto* decoration = dynamic_cast<IQuiBackground*>(background.Get());
    // Gives back what the toolkit made, null included, without the content in it.
    if (decoration == nullptr)
        return background;
    decoration->SetOptions(left, top, right, bottom);
    QcdSetBackgroundStyle(decoration, QcdMakeCaptionStyle(gui).Get());
    QcdSetHorz(QcdWrap(decoration, content), kQcdFill);
    return background;
}

RefPtr<IQuiControl> QcdMakeLogo(IQXVGui* gui)
{
    RefPtr<IGPBitmap> image = QcdLoadBitmap(gui, "logo.png", true);
    if (!image)
        image = QcdLoadBitmap(gui, "main.ico", false);
    return QcdMakePicture(gui, "logo", image.Get());
}

namespace {

RefPtr<IQuiControl> MakeCaptionPicture(IQXVGui* gui, const std::string& name, const char* image, bool keyed)
{
    RefPtr<IGPBitmap> bitmap = QcdLoadBitmap(gui, image, false);
    // The key colour has to be taken out of the bitmap before the picture is made from it.
    if (keyed)
        QcdKeyOut(bitmap.Get(), kQcdCaptionKey);
    return QcdMakePicture(gui, name.c_str(), bitmap.Get());
}

} // namespace

// With the stem "close" the parts are "states_close", "image_close", "image_close_over",
// "image_close_push", "img_close_gray" and "img_close_inactive".
RefPtr<IQuiControl> QcdMakeStateSet(IQXVGui* gui, const char* stem, const char* normal, const char* over,
                                    const char* pushed, bool keyed)
{
    if (gui == nullptr)
        return {};
    const std::string part = QcdText(stem);
    RefPtr<IQuiControl> bundle =
        RefPtr<IQuiControl>::Adopt(gui->CreateStateBundle(("states_" + part).c_str(), 65));
    auto* states = dynamic_cast<IQuiStateBundle*>(bundle.Get());
    if (states == nullptr)
        return bundle;
    states->SetMouseStateControl(0, MakeCaptionPicture(gui, "image_" + part, normal, keyed).Get());
    states->SetMouseStateControl(1, MakeCaptionPicture(gui, "image_" + part + "_over", over, keyed).Get());
    states->SetMouseStateControl(2, MakeCaptionPicture(gui, "image_" + part + "_push", pushed, keyed).Get());
    RefPtr<IQuiControl> gray = RefPtr<IQuiControl>::Adopt(gui->CreateGray(("img_" + part + "_gray").c_str()));
    if (auto* grey = dynamic_cast<IQuiGray*>(gray.Get())) {
        grey->SetGrayDisabled(50, 0);
        // The normal image is loaded again for a picture of its own, because the first one already
        // sits in mouse state 0.
        grey->SetControl(MakeCaptionPicture(gui, "img_" + part + "_inactive", normal, keyed).Get());
    }
    states->SetInactiveSelectionFocusControl(0, 0, gray.Get());
    return bundle;
}
