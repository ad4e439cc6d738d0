/*
 * Owns the states that measuring and drawing share and makes each one when it is first requested.
 * A failed allocation leaves the slot empty, so a later request tries again.
 */
#include "gui/richtext/passes/CExFlowInfo.h"

#include <new>

#include "gui/richtext/attributes/CExAttributeStacks.h"
#include "gui/richtext/states/CExBlockState.h"
#include "gui/richtext/states/CExPasswordStack.h"
#include "gui/richtext/states/CExTabState.h"
#include "gui/richtext/states/OpenParents.h"
#include "gui/richtext/states/OpenshutState.h"

CExFlowInfo::CExFlowInfo() = default;

// Defined here because the unique pointers need the complete state types.
CExFlowInfo::~CExFlowInfo() = default;

CExAttributeStacks* CExFlowInfo::GetAttributeStacks()
{
    return MakeStateOnce(m_attributes);
}

CExBlockState* CExFlowInfo::GetBlockState()
{
    return MakeStateOnce(m_blocks);
}

OpenshutState* CExFlowInfo::GetOpenshutState()
{
    return MakeStateOnce(m_openshut);
}

CExTabState* CExFlowInfo::GetTabState()
{
    return MakeStateOnce(m_tabs);
}

CExPasswordStack* CExFlowInfo::GetPasswordStack()
{
    return MakeStateOnce(m_passwords);
}

OpenParents* CExFlowInfo::GetOpenParents()
{
    return MakeStateOnce(m_parents);
}

// Dereferences m_openshut untested; IsShown calls it only after finding the state present.
bool CExFlowInfo::IsOpenshutShown() const
{
    return m_openshut->IsShown();
}
