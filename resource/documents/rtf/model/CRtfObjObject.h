#pragma once

#include <memory>

#include "resource/documents/rtf/model/CRtfObject.h"

class CRtfObjOPicture;
class CRtfObjOle;

// The object part of the object model: the handlers of embedded objects and pictures, each
// made on first use. The root passes it "object", "objclass" and "objdata", which it ignores.
class CRtfObjObject final : public CRtfObject
{
public:
    CRtfObjObject();
    ~CRtfObjObject() override;

    CRtfObjOle* GetOle();
    CRtfObjOPicture* GetPicture();

private:
    std::unique_ptr<CRtfObjOle> m_ole;
    std::unique_ptr<CRtfObjOPicture> m_picture;
};
