/*
 * Turns the file written for an embedded object into a picture element followed by a line end, and
 * records the object's declared size, which is not applied to that element here.
 */
#include "resource/documents/rtf/data/CRtfObjOle.h"

#include "GP/IGPBitmap.h"
#include "GP/IGPDocument.h"
#include "GP/IGPResource.h"
#include "common/runtime/LQPlatformHolder.h"
#include "resource/documents/rtf/data/CRtfData.h"
#include "resource/documents/rtf/model/RtfElements.h"
#include "resource/documents/rtf/reader/RtfControlWords.h"

void CRtfObjOle::OnControlWord(IGPDocument*, CRtfFile*, int32_t number, const char* parameter, bool)
{
    if (number == kRtfWordObjw)
        m_width = CRtfData::TwipsToPixels(ParameterOr(parameter, 0));
    else if (number == kRtfWordObjh)
        m_height = CRtfData::TwipsToPixels(ParameterOr(parameter, 0));
}

void CRtfObjOle::OnObject(IGPDocument* document, CRtfFile*, CRtfData* data)
{
    if (data == nullptr)
        return;
    IGPResource* manager = GetGPResource();
    // Stays null without a resource manager or a path; the picture element is then appended all
    // the same, so the object keeps its place in the text.
    IGPBitmap* bitmap = nullptr;
    if (manager != nullptr && !data->GetPath().empty())
        bitmap = manager->LoadBitmap(data->GetPath().c_str(), true, nullptr);
    // The document keeps the bitmap's reference.
    AppendRtfElement(document, kGPDocPicture, reinterpret_cast<uintptr_t>(bitmap));
    AppendRtfTextCopy(document, kGPDocText, "\r\n");
}
