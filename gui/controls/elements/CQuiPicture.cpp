#include "gui/controls/elements/CQuiPicture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPBitmapHandle.h"
#include "GP/IGPResource.h"
#include "GP/IGPVector.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiConfiger.h"
#include "QUI/IQuiWindow.h"
#include "common/object/RefPtr.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/layouts/elements/CLQImage.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/toolkit/object/ToolkitObject.h"

// note [picture names]
// Names reach the resource manager from form files and scripts. A name with a ".." part
// could climb out of the Bitmaps and Vectors folders, so such a name is not loaded; nor is
// a null name. A name that loads nothing changes nothing: the current image stays and no
// image is named.

namespace {

bool IsLoadablePictureName(const char* name)
{
    if (name == nullptr)
        return false;
    for (const char* part = name; *part != '\0';) {
        const size_t length = std::strcspn(part, "/\\");
        if (length == 2 && part[0] == '.' && part[1] == '.')
            return false;
        part += length;
        if (*part != '\0')
            ++part;
    }
    return true;
}

IGPResource* PictureToolkitResource()
{
    IQXVGui* gui = GetToolkitObject();
    return gui != nullptr ? gui->GetResource() : nullptr;
}

// The resource manager of the content the control shows in; the toolkit's for a control
// in no window, which is also what every window's activity answers.
IGPResource* PictureContentResource(IQuiControl* control)
{
    if (IQuiWindow* window = QuiWindowOf(control))
        return window->GetResource();
    return PictureToolkitResource();
}

// "SetImage" with a text: the bitmap of that name, else the vector drawing; with an
// object: the object as the image.
int PictureSetImageMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    const int count = arguments != nullptr ? arguments->GetCount() : 0;
    if (count == 2)
        return kCallBadArgumentKind;
    if (count != 1)
        return kCallBadArgumentCount;
    auto* picture = dynamic_cast<IQuiPicture*>(control);
    IBDValue* value = arguments->GetFirst();
    if (picture == nullptr || value == nullptr)
        return kCallBadArgumentKind;
    if (value->GetType() == kValueObject) {
        picture->SetImage(dynamic_cast<IGPImage*>(value->GetObject()));
        return kCallDone;
    }
    if (value->GetType() != kValueString)
        return kCallBadArgumentKind;
    IGPResource* resource = PictureContentResource(control);
    const char* name = value->GetString();
    if (resource == nullptr || !IsLoadablePictureName(name))
        return kCallDone;
    RefPtr<IGPImage> image = RefPtr<IGPImage>::Adopt(resource->LoadBitmap(name, false, nullptr));
    if (!image)
        image = RefPtr<IGPImage>::Adopt(resource->LoadVector(name));
    // A name found neither way keeps the current image.
    if (image)
        picture->SetImage(image.Get());
    return kCallDone;
}

int PicturePathProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    if (value == nullptr || value->GetType() != kValueString)
        return kCallBadArgumentKind;
    if (auto* picture = dynamic_cast<IQuiPicture*>(control))
        picture->SetImagePath(value->GetString());
    return kCallDone;
}

void RegisterPictureMethods(IQuiConfiger* table)
{
    table->AddMethod("SetImage", PictureSetImageMethod);
}

void RegisterPictureProperties(IQuiConfiger* table)
{
    table->AddProperty("path", PicturePathProperty);
}

} // namespace

IQuiControl* CQuiPicture::Create(IBDValueList*)
{
    return AttachNewControl<CQuiPicture>(new (std::nothrow) CLQImage(nullptr, nullptr, false, 1));
}

CQuiPicture::CQuiPicture(CLQImage* image)
{
    AttachWidget(image);
}

CLQImage* CQuiPicture::Image() const
{
    return dynamic_cast<CLQImage*>(GetWidget());
}

// The kind's table is the registry's, asked on every call: it lives as long as the registry.
int CQuiPicture::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                                  uintptr_t extra)
{
    const int status = CallKindMethod(HoldKindTable("picture").Get(), RegisterPictureMethods, name,
                                      GetInner(), arguments, result, extra);
    return status != kCallNoMethod ? status : CQuiControlX::CallMethodByName(name, arguments, result, extra);
}

int CQuiPicture::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    const int status = SetKindProperty(HoldKindTable("picture").Get(), RegisterPictureProperties, name,
                                       GetInner(), value, extra);
    return status != kCallNoProperty ? status : CQuiControlX::SetPropertyByName(name, value, extra);
}

// See note [picture names].
bool CQuiPicture::ShowNamedBitmap(IGPResource* resource, const char* name)
{
    if (resource == nullptr || !IsLoadablePictureName(name))
        return false;
    RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(resource->LoadBitmap(name, false, nullptr));
    if (!bitmap)
        return false;
    bitmap->SetName(name);
    m_inner.SetImage(bitmap.Get());
    return true;
}

void CQuiPicture::OnDefaultContent()
{
    (void)ShowNamedBitmap(PictureToolkitResource(), "default.ico");
}

IGPPainter* CQuiPicture::Impl::GetPainter()
{
    CLQImage* image = m_owner->Image();
    return image != nullptr ? CGPPainterManager::GetWidgetPainter(image, 0) : nullptr;
}

IGPPainterManager* CQuiPicture::Impl::GetPainterManager()
{
    CLQImage* image = m_owner->Image();
    return image != nullptr ? image->GetPainterManager() : nullptr;
}

void CQuiPicture::Impl::SetImage(IGPImage* image)
{
    if (CLQImage* widget = m_owner->Image())
        widget->SetImage(image);
}

void CQuiPicture::Impl::SetImageFromHorzStrip(IGPBitmap* strip, int32_t count, int32_t index)
{
    if (CLQImage* widget = m_owner->Image())
        widget->SetImageFromHorzStrip(strip, count, index);
}

void CQuiPicture::Impl::SetImageFromVertStrip(IGPBitmap* strip, int32_t count, int32_t index)
{
    if (CLQImage* widget = m_owner->Image())
        widget->SetImageFromVertStrip(strip, count, index);
}

template <typename Operation>
IGPImage* CQuiPicture::Impl::ShowMadeCopy(IGPBitmap* source, Operation operation)
{
    IGPResource* resource = PictureToolkitResource();
    IGPBitmapHandle* handle = resource != nullptr ? resource->GetBitmapHandle() : nullptr;
    IGPBitmap* made = nullptr;
    if (handle != nullptr && source != nullptr && !operation(handle, &made))
        made = nullptr;
    RefPtr<IGPBitmap> copy = RefPtr<IGPBitmap>::Adopt(made);
    SetImage(copy.Get());
    // The widget holds the copy now; the answer is borrowed from it.
    CLQImage* widget = m_owner->Image();
    return widget != nullptr ? widget->GetImage() : nullptr;
}

IGPImage* CQuiPicture::Impl::RotateImage(IGPBitmap* source, int32_t degrees, bool mirror)
{
    // The handle turns by the remainder of degrees / 360 anyway; the remainder fits its width.
    const auto turn = static_cast<int16_t>(degrees % 360);
    return ShowMadeCopy(source, [&](IGPBitmapHandle* handle, IGPBitmap** made) {
        return handle->RotateDegrees(source, turn, mirror ? 1 : 0, 0, made);
    });
}

IGPImage* CQuiPicture::Impl::ZoomImage(IGPBitmap* source, int32_t width, int32_t height)
{
    return ShowMadeCopy(source, [&](IGPBitmapHandle* handle, IGPBitmap** made) {
        return handle->Zoom(source, width, height, made);
    });
}

IGPImage* CQuiPicture::Impl::GrayImage(IGPBitmap* source, int32_t factor, int32_t effect)
{
    const auto level = static_cast<int8_t>(std::clamp<int32_t>(factor, INT8_MIN, INT8_MAX));
    return ShowMadeCopy(source, [&](IGPBitmapHandle* handle, IGPBitmap** made) {
        return handle->Gray(source, level, static_cast<uint32_t>(effect), made);
    });
}

bool CQuiPicture::Impl::GetLimitToContent()
{
    CLQImage* image = m_owner->Image();
    return image != nullptr && image->GetLimitToContent();
}

void CQuiPicture::Impl::SetLimitToContent(bool limit)
{
    if (CLQImage* image = m_owner->Image())
        image->SetLimitToContent(limit);
}

// See note [picture names].
void CQuiPicture::Impl::SetImagePath(const char* path)
{
    (void)m_owner->ShowNamedBitmap(PictureToolkitResource(), path);
}
