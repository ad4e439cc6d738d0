#include "resource/documents/rtf/reader/CRtfObjGroup.h"

#include "resource/documents/rtf/model/CRtfFile.h"
#include "resource/documents/rtf/model/CRtfObject.h"
#include "resource/documents/rtf/reader/RtfControlWords.h"

void CRtfObjGroup::OnControlWord(IGPDocument* document, CRtfFile* root, CRtfObject* below, int32_t number,
                                 const char* parameter, bool destination)
{
    if (m_wordCount > 0) {
        if (number == kRtfWordUc)
            m_unicodeSkip = CRtfObject::ParameterOr(parameter, 1);
        else if (m_handler != nullptr)
            m_handler->OnControlWord(document, root, number, parameter, destination);
    } else {
        CRtfObject* handler = below != nullptr ? below->GetChildHandler(number) : nullptr;
        if (handler == nullptr && root != nullptr)
            handler = root->FindHandler(number);
        m_handler = handler;
        if (handler != nullptr) {
            handler->Begin(number, parameter, destination);
            handler->OnControlWord(document, root, number, parameter, destination);
        }
    }
    if (m_wordCount < INT32_MAX)
        ++m_wordCount;
}
