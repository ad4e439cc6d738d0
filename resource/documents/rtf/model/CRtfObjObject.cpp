/*
 * The constructor and destructor are defined here because the unique_ptr members need both part
 * types complete; each getter creates its part lazily.
 */
#include "resource/documents/rtf/model/CRtfObjObject.h"

#include "resource/documents/rtf/data/CRtfObjOPicture.h"
#include "resource/documents/rtf/data/CRtfObjOle.h"

CRtfObjObject::CRtfObjObject() = default;

CRtfObjObject::~CRtfObjObject() = default;

CRtfObjOle* CRtfObjObject::GetOle()
{
    return MakeRtfPartOnce(m_ole);
}

CRtfObjOPicture* CRtfObjObject::GetPicture()
{
    return MakeRtfPartOnce(m_picture);
}
