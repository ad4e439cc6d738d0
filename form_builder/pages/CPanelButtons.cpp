/*
 * Builds the button column that derived pages request through BuildBody in their constructors.
 * Each button reports to the page itself, so clicks arrive in the derived OnClick. The header is
 * left null here.
 */
#include "form_builder/pages/CPanelButtons.h"

#include "GP/IGPBitmap.h"
#include "GP/IGPBrushStyle.h"
#include "QCD/CQcdCaption.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlX.h"
#include "form_builder/kit/FbKit.h"

CPanelButtons::~CPanelButtons()
{
    // The flips may still hold the buttons when the page is deleted, so each must drop its pointer
    // to this handler. The list holds no null entries.
    for (const RefPtr<IQuiControl>& button : m_buttons)
        button->RemoveEventHandler(this);
}

RefPtr<IQuiControl> CPanelButtons::MakeBigButton(IQXVGui* gui, int32_t id, const char* imageName,
                                                 const char* captionKey)
{
    if (gui == nullptr)
        return {};
    RefPtr<IQuiControl> content = FbMakeBox(gui, "", 1, 0);
    RefPtr<IGPBitmap> image = FbLoadBitmap(gui, imageName);
    FbAlign(FbAddItem(content.Get(), FbMakePicture(gui, "", image.Get()).Get()), true, kFbAlignCentre);
    RefPtr<IQuiControl> caption =
        FbMakeStatic(gui, "", CQcdCaption::LoadStringW(captionKey), {9, false, 0xff080808});
    FbSetMargins(caption.Get(), 3, 3, 3, 3);
    FbAlign(FbAddItem(content.Get(), caption.Get()), true, kFbAlignCentre);

    // Colours are 0xAARRGGBB: white at rest, blues for over and pressed, grey when disabled.
    RefPtr<IGPBrushStyle> style = FbMakeMouseStyle(gui, 0xffffffff, 0xff1595ee, 0xff5bc0f7, 0xffcacaca);
    RefPtr<IQuiControl> border = FbMakeBorder(gui, 2, 2, style.Get());
    FbSetMargins(border.Get(), 6, 6, 6, 6);
    FbWrap(border.Get(), content.Get());

    RefPtr<IQuiControl> button = RefPtr<IQuiControl>::Adopt(gui->CreateButton(""));
    FbWrap(button.Get(), border.Get());
    // Registering and storing go together, so the destructor undoes exactly the registrations made
    // here.
    if (button) {
        button->SetID(id);
        button->AddEventHandler(this, 0, 0, false);
        m_buttons.push_back(button);
    }
    // Colour 0 paints nothing; this layer only adds the 12 above the button. The nesting is
    // background, button, border, then the box with picture and caption.
    RefPtr<IQuiControl> place = FbMakeBackground(gui, 0, 0, 12, 0, 0);
    FbAlign(FbWrap(place.Get(), button.Get()), true, kFbAlignCentre);
    return place;
}

void CPanelButtons::BuildBody(IQXVGui* gui, int32_t firstId, const char* firstKey, int32_t secondId,
                              const char* secondKey)
{
    m_body = FbMakeBox(gui, "", 1, 0);
    FbAlign(FbAddItem(m_body.Get(), MakeBigButton(gui, firstId, "add_folder32.png", firstKey).Get()), true,
            kFbAlignCentre);
    FbAlign(FbAddItem(m_body.Get(), MakeBigButton(gui, secondId, "add_form32.png", secondKey).Get()), true,
            kFbAlignCentre);
}
