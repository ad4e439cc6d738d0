#pragma once

#include "QXV/IQXVObject.h"
#include "common/object/CLQObjectImpl.h"
#include "gui/widgets/popups/IGPPopupperImpl.h"

// The toolkit's platform-side popuppers are framework objects too: a sash or window hands
// its popupper out as its "popuper@" attachment. One count serves both faces.
class CQuiPopupperObject : public IGPPopupperImpl, public CLQObjectImpl<IQXVObject>
{
public:
    void AddRef() override { IGPPopupperImpl::AddRef(); }
    int Release() override { return IGPPopupperImpl::Release(); }

protected:
    ~CQuiPopupperObject() override = default;
};
