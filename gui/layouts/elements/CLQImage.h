#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPPainterProvider.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/painters/CGPPainterManager.h"

// Widget option bits of a picture: it draws with its parent's painter; its drawing
// rectangle is cut at the visible right and bottom edges.
inline constexpr uint16_t kImageParentPainter = 0x0040;
inline constexpr uint16_t kImageLimitToContent = 0x4000;

// A leaf that shows one image through its "image" painter and measures itself by the
// image's size; it can show one frame cut out of an image strip. The image pile makes one
// per frame of a multi-frame picture and hands the last one the picture to keep alive; that
// page and its clones share the picture. See note [image drawing] in CLQImage.cpp. Counted as
// the widget base; user-interface thread only.
class CLQImage : public CLQWidgetRect, public CGPPainterManager
{
public:
    // image: referenced (may be null). picture: the caller's reference passes to the widget
    // (may be null). parentPainter: option bit 6.
    CLQImage(IGPImage* image, IGPImage* picture, bool parentPainter, uint32_t initialCount);

    // IQXVObject
    // The widget base's properties, then "path": the image's name, "" without one.
    void SaveProperties(IBDPropBag* properties) override;
    // The same image (a reference of its own), the same shared picture and options.
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    CLQPainterManager* GetPainterManager() override { return this; }
    // An image without an alpha channel covers its rectangle.
    bool IsOpaque() override;
    // With option bit 6 the parent's answer (null without a parent), else the own one.
    IGPPainter* GetPainter(int index, IGPPainterManager* manager) override;
    // The image's size, negative lengths read as 0; (0, 0) without an image.
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // CLQWidgetRect
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    // CLQPainterManager
    const char* GetPainterType() override { return "image"; }

    // The widget holds a reference on the new image (null for none), gives up the old one
    // and asks for arrangement.
    void SetImage(IGPImage* image);
    // Frame i of n of equal width (height for the vertical strip): nothing unless the strip
    // is given, n > 0, 0 <= i < n and the frame is at least one pixel long.
    void SetImageFromHorzStrip(IGPBitmap* strip, int n, int i);
    void SetImageFromVertStrip(IGPBitmap* strip, int n, int i);
    // Whether the shown image has the other's width and height; false without either.
    bool HasSameSize(IGPImage* other);
    IGPImage* GetImage() const { return m_image.Get(); }
    IGPImage* GetPicture() const;
    bool GetLimitToContent() const { return HasOption(kImageLimitToContent); }
    void SetLimitToContent(bool limit) { SetOption(kImageLimitToContent, limit); }

protected:
    CLQImage(CLQImage& source, uint32_t initialCount);
    ~CLQImage() override;

private:
    class SharedPicture;

    void SetImageFromStrip(IGPBitmap* strip, int n, int i, bool horizontal);

    RefPtr<IGPImage> m_image;
    // The multi-frame picture kept alive for the image pile, shared with the clones; null
    // for none.
    RefPtr<SharedPicture> m_picture;
};
