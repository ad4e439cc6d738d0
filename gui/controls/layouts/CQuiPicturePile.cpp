/*
 * Hands a picture to an image pile and starts or stops its play. The form method "AddImage" looks
 * a resource up by name through the toolkit object and passes the picture to AddImages on the
 * inner interface, which sets it on the pile. Method names that the "picture_pile" table lacks go
 * on to the flip base. The inner methods get the pile through Pile() on each call, and without one
 * they do nothing or answer null.
 */
#include "gui/controls/layouts/CQuiPicturePile.h"

#include <new>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPPainterImage.h"
#include "GP/IGPResource.h"
#include "GP/IGPVector.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiConfiger.h"
#include "QXV/IQXVObjectCaller.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/layouts/composites/CLQImagePile.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/toolkit/object/ToolkitObject.h"

namespace {

// The named resource as a picture with the caller's reference: a bitmap first, else a
// vector drawing; null when the manager has neither.
IGPImage* LoadPicture(IGPResource* resource, const char* name)
{
    if (IGPBitmap* bitmap = resource->LoadBitmap(name, false, nullptr))
        return bitmap;
    return resource->LoadVector(name);
}

// One resource name: two values answer 2, no value or more than two answer 1. Without a
// resource manager, or when it holds nothing of the name, nothing is added.
int AddImageMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    // A missing list counts as 0 values and gets the count error. Two values must be singled out
    // before the general test, which would otherwise answer them with the count error too.
    const int count = arguments != nullptr ? arguments->GetCount() : 0;
    if (count == 2)
        return kCallBadArgumentKind;
    if (count != 1)
        return kCallBadArgumentCount;
    IBDValue* name = arguments->GetFirst();
    if (name == nullptr || name->GetType() != kValueString)
        return kCallBadArgumentKind;
    IQXVGui* gui = GetToolkitObject();
    IGPResource* resource = gui != nullptr ? gui->GetResource() : nullptr;
    auto* pile = dynamic_cast<IQuiPicturePile*>(control);
    // A missing resource manager still answers kCallDone, so the form cannot tell from the status
    // whether a picture was set.
    if (resource == nullptr || pile == nullptr)
        return kCallDone;
    // Adopt takes over the reference the loader handed out, so it is released when this function
    // ends. Taking a further reference instead would leak the picture.
    RefPtr<IGPImage> picture = RefPtr<IGPImage>::Adopt(LoadPicture(resource, name->GetString()));
    pile->AddImages(picture.Get(), 0);
    return kCallDone;
}

void RegisterPileMethods(IQuiConfiger* table)
{
    table->AddMethod("AddImage", AddImageMethod);
}

} // namespace

IQuiControl* CQuiPicturePile::Create(IBDValueList*)
{
    // A failed allocation reaches AttachNewControl as null instead of throwing.
    return AttachNewControl<CQuiPicturePile>(new (std::nothrow) CLQImagePile());
}

CQuiPicturePile::CQuiPicturePile(CLQImagePile* pile) : m_kindTable(HoldKindTable("picture_pile"))
{
    AttachWidget(pile);
}

CLQImagePile* CQuiPicturePile::Pile() const
{
    return dynamic_cast<CLQImagePile*>(GetWidget());
}

void CQuiPicturePile::OnClearItems()
{
    if (CLQImagePile* pile = Pile())
        pile->RemoveAllChildren(true);
}

int CQuiPicturePile::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                                      uintptr_t extra)
{
    // Only kCallNoMethod sends the name on to the flip base; an argument error from "AddImage" is
    // final.
    const int status =
        CallKindMethod(m_kindTable.Get(), RegisterPileMethods, name, GetInner(), arguments, result, extra);
    return status != kCallNoMethod ? status : CQuiFlipBase::CallMethodByName(name, arguments, result, extra);
}

IGPPainter* CQuiPicturePile::Impl::GetPilePainter()
{
    CLQImagePile* pile = m_owner->Pile();
    // Only the pile's painter 0 is asked for, and it is answered only if it is an image painter. A
    // painter of another kind gives null, although the return type would allow it.
    IGPPainter* painter = pile != nullptr ? CGPPainterManager::GetWidgetPainter(pile, 0) : nullptr;
    return dynamic_cast<IGPPainterImage*>(painter);
}

IGPPainterManager* CQuiPicturePile::Impl::GetPainterManager()
{
    CLQImagePile* pile = m_owner->Pile();
    return pile != nullptr ? pile->GetPainterManager() : nullptr;
}

void CQuiPicturePile::Impl::AddImages(IGPImage* image, int32_t offset)
{
    // The offset goes to the pile unchanged; "AddImage" always passes 0.
    if (CLQImagePile* pile = m_owner->Pile())
        pile->SetPicture(image, offset);
}

// A pile without pages starts no timer: there is nothing to show in turn.
void CQuiPicturePile::Impl::Play()
{
    // Whether the pile already plays is not asked here, so a second Play reaches StartPlay again.
    CLQImagePile* pile = m_owner->Pile();
    if (pile != nullptr && pile->GetSeatCount() > 0)
        pile->StartPlay(0, -1, true);
}

void CQuiPicturePile::Impl::Stop()
{
    // Stopping a pile that is not playing does nothing, so Stop may be called at any time.
    CLQImagePile* pile = m_owner->Pile();
    if (pile != nullptr && pile->IsPlaying())
        pile->StopPlay();
}
