#include "resource/registries/CLQDocumentInstance.h"

#include "common/runtime/CLQDebugChannel.h"

QXV_DEBUG_CHANNEL("resource")

CLQDocumentInstance::CLQDocumentInstance()
{
    QXV_FIXME("no built-in document readers yet: the RTF, PDF and QRtf readers register here, in that order, "
              "when they are built");
}
