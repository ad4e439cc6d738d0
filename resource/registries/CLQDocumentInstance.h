#pragma once

#include "GP/IGPDocument.h"
#include "PA/IPADocumentFactory.h"
#include "QXV/IQXVObject.h"
#include "common/object/RefPtr.h"
#include "resource/registries/CLQLoadingRegistry.h"

class CLQInterpretRobotRef;

// The document registry: the built-in readers (RTF, PDF, then QRtf, the RTF and QRtf readers
// each over a robot the registry owns and its readers share), then readers added through the manager in the
// order they came.
class CLQDocumentInstance final : public CLQLoadingRegistry<IPADocumentFactory, IGPDocument>
{
public:
    CLQDocumentInstance();
    ~CLQDocumentInstance() override;

private:
    RefPtr<CLQInterpretRobotRef> m_rtfRobot;  // each RTF reader holds a reference too
    RefPtr<CLQInterpretRobotRef> m_qrtfRobot; // each QRtf reader holds a reference too
};
