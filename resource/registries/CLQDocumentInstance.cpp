/*
 * Fills the document registry with its built-in readers at construction. The order of the
 * registrations matters, because a search probes the readers in that order and the first to accept
 * a stream wins.
 */
#include "resource/registries/CLQDocumentInstance.h"

#include <memory>
#include <new>

#include "common/runtime/CLQDebugChannel.h"
#include "parsing/interpret/CLQInterpretRobotRef.h"
#include "resource/documents/pdf/CLQDocPDF.h"
#include "resource/documents/qrtf/CLQDocQRTF.h"
#include "resource/documents/qrtf/CQRtfRobot.h"
#include "resource/documents/rtf/reader/CLQDocRTF.h"
#include "resource/documents/rtf/reader/CRtfRobot.h"

QXV_DEBUG_CHANNEL("resource")

namespace {

// Registers the reader (made with one reference, which is given up here).
void RegisterDocumentReader(CLQParserFactoryBase& registry, CLQDocBase* reader)
{
    if (reader == nullptr) {
        QXV_WARN("out of memory: a document reader is missing");
        return;
    }
    registry.AddParser(reader, nullptr);
    // The registry holds its own reference by now; had adding failed, this release would free the
    // reader.
    reader->Release();
}

} // namespace

CLQDocumentInstance::CLQDocumentInstance()
{
    std::unique_ptr<CRtfRobot> rtfRobot(new (std::nothrow) CRtfRobot());
    if (rtfRobot)
        m_rtfRobot =
            RefPtr<CLQInterpretRobotRef>::Adopt(new (std::nothrow) CLQInterpretRobotRef(std::move(rtfRobot)));
    // Without a robot the null reader is only logged, and the next ones still register.
    RegisterDocumentReader(*this, m_rtfRobot ? new (std::nothrow) CLQDocRTF(m_rtfRobot.Get()) : nullptr);
    RegisterDocumentReader(*this, new (std::nothrow) CLQDocPDF());
    std::unique_ptr<CQRtfRobot> robot(new (std::nothrow) CQRtfRobot());
    if (robot)
        m_qrtfRobot =
            RefPtr<CLQInterpretRobotRef>::Adopt(new (std::nothrow) CLQInterpretRobotRef(std::move(robot)));
    RegisterDocumentReader(*this, m_qrtfRobot ? new (std::nothrow) CLQDocQRTF(m_qrtfRobot.Get()) : nullptr);
}

// The robot members go before the base class releases the readers, whose own references keep the
// robots alive until then.
CLQDocumentInstance::~CLQDocumentInstance() = default;
