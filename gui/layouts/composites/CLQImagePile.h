#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/widgets/painters/CGPPainterManager.h"

// A stack of pictures shown one at a time: a flip with one image widget per frame of a
// multi-frame picture, or per pushed image, all drawn with the pile's "image" painter. The
// flip's play is marked looping and playing from page 0; its timer runs once the public
// control starts it. User-interface thread only.
class CLQImagePile : public CLKLayoutFlip, public CGPPainterManager
{
public:
    CLQImagePile();

    // IQXVObject
    // An empty pile: the pictures stay with this one.
    IQXVObject* Clone(uint32_t) override { return new CLQImagePile(); }

    // IGPWidgetImpl
    CLQPainterManager* GetPainterManager() override { return this; }
    // While a page is replaced by one of the same size, its seat's arrangement request
    // stops here.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;

    // CLQPainterManager
    const char* GetPainterType() override { return "image"; }

    // See note [image pile] in CLQImagePile.cpp. Null does nothing.
    void SetPicture(IGPImage* picture, int32_t offset);
    void PushImage(IGPImage* image);
    // Appends one page per frame of the picture after the pages there, each shown for its
    // frame's delay, the last for its delay plus extraDelay and keeping the picture alive;
    // null does nothing. See note [image pile].
    void AppendFrames(IGPImage* picture, int32_t extraDelay);

protected:
    ~CLQImagePile() override = default;

private:
    // A page over the image at the position, filling the pile on both axes and shown for the
    // time given; false when no widget could be made.
    bool InsertPage(int32_t position, IGPImage* image, IGPImage* picture, uint32_t showMs);

    bool m_replacingSameSize = false;
};
