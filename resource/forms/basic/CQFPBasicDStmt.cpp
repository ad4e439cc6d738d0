/*
 * Runs parsed Basic statements by handing their stored names and values to the semantic, which
 * does the work.
 */
#include "resource/forms/basic/CQFPBasicDStmt.h"

#include "resource/forms/basic/CQFPBasicSemantic.h"

void CQFPBasicDStmtDim::Execute(CQFPBasicSemantic& semantic, IQuiWindow*)
{
    semantic.Declare(m_name.c_str(), m_controlKind, m_typeNumber);
}

void CQFPBasicDStmtSet::Execute(CQFPBasicSemantic& semantic, IQuiWindow* window)
{
    semantic.SetProperty(window, m_object.c_str(), m_property.c_str(), m_value.Get());
}

void CQFPBasicDStmtCall::Execute(CQFPBasicSemantic& semantic, IQuiWindow* window)
{
    // Null, not an empty name, tells the semantic that the call named no object.
    semantic.Call(window, m_hasObject ? m_object.c_str() : nullptr, m_method.c_str(), m_arguments.Get(),
                  m_into.c_str());
}
