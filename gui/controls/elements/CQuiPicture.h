#pragma once

#include "QUI/IQuiPicture.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLQImage;
class IGPResource;

// The "picture" control over an image widget. Bitmaps by name and the image operations come
// from the resource manager; without one they change nothing (the operations show and
// answer null).
class CQuiPicture final : public CQuiControlX
{
public:
    // The creator "CreatePicture": a picture without image; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the image widget (borrowed), which then owns the control.
    explicit CQuiPicture(CLQImage* image);

    IQuiControl* GetInner() override { return &m_inner; }

    // "picture", then the control table.
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;

    // The toolkit's bitmap "default.ico", named so, is shown; without it nothing changes.
    void OnDefaultContent() override;

private:
    class Impl final : public CQuiControlXInner<IQuiPicture>
    {
    public:
        explicit Impl(CQuiPicture* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPPainter* GetPainter() override;
        IGPPainterManager* GetPainterManager() override;
        void SetImage(IGPImage* image) override;
        void SetImageFromHorzStrip(IGPBitmap* strip, int32_t count, int32_t index) override;
        void SetImageFromVertStrip(IGPBitmap* strip, int32_t count, int32_t index) override;
        IGPImage* RotateImage(IGPBitmap* source, int32_t degrees, bool mirror) override;
        IGPImage* ZoomImage(IGPBitmap* source, int32_t width, int32_t height) override;
        IGPImage* GrayImage(IGPBitmap* source, int32_t factor, int32_t effect) override;
        bool GetLimitToContent() override;
        void SetLimitToContent(bool limit) override;
        void SetImagePath(const char* path) override;

    private:
        // Shows the copy the operation made (null when it made none) and answers it.
        template <typename Operation> IGPImage* ShowMadeCopy(IGPBitmap* source, Operation operation);

        CQuiPicture* m_owner;
    };

    ~CQuiPicture() override = default;

    CLQImage* Image() const;
    // The named bitmap of the resource manager, given the name and shown; false when it
    // does not load.
    bool ShowNamedBitmap(IGPResource* resource, const char* name);

    Impl m_inner{this};
};
