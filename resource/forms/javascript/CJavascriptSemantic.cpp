/*
 * Collects the declarations of a script being parsed in one program table and a stack of block
 * tables. OpenBlock pushes an empty slot, GetScopeTable fills the innermost slot when first asked
 * for it, and TakeBlockTable pops it and hands over its reference. The manager makes the tables,
 * so without one GetScopeTable gives null.
 */
#include "resource/forms/javascript/CJavascriptSemantic.h"

#include <new>
#include <string>

#include "CP/ICPIdentityManager.h"
#include "PA/IPAJavascriptNotifier.h"
#include "resource/forms/program/CCPIdentityManager.h"

CJavascriptSemantic::CJavascriptSemantic(IPAJavascriptNotifier* reader)
    : m_manager(new (std::nothrow) CCPIdentityManager()), m_reader(reader)
{
    RenewScopeTable(Renew::Make);
}

CJavascriptSemantic::~CJavascriptSemantic()
{
    // The tables came from the manager, so their references are released before it is destroyed.
    m_blockScopes.clear();
    m_scope = RefPtr<ICPIdentityTable>();
    if (m_manager != nullptr)
        m_manager->Destroy();
}

void CJavascriptSemantic::RenewScopeTable(Renew renew)
{
    if (renew == Renew::Drop || m_manager == nullptr)
        m_scope = RefPtr<ICPIdentityTable>();
    else
        m_scope = RefPtr<ICPIdentityTable>::Adopt(m_manager->NewIdentityTable(1));
}

ICPIdentityTable* CJavascriptSemantic::GetScopeTable()
{
    if (m_blockScopes.empty())
        return m_scope.Get();
    RefPtr<ICPIdentityTable>& innermost = m_blockScopes.back();
    if (!innermost && m_manager != nullptr)
        innermost = RefPtr<ICPIdentityTable>::Adopt(m_manager->NewIdentityTable(1));
    return innermost.Get();
}

void CJavascriptSemantic::OpenBlock()
{
    m_blockScopes.emplace_back();
}

RefPtr<ICPIdentityTable> CJavascriptSemantic::TakeBlockTable()
{
    if (m_blockScopes.empty())
        return RefPtr<ICPIdentityTable>(); // the grammar closes only the blocks it opened
    (void)GetScopeTable();
    // The call above fills the slot of a block that declared nothing, so such a block still yields
    // a table.
    RefPtr<ICPIdentityTable> table = std::move(m_blockScopes.back());
    m_blockScopes.pop_back();
    return table;
}

void CJavascriptSemantic::OnRunStopped(const char* what, const char* where)
{
    if (m_reader == nullptr)
        return;
    std::string message = "the script stopped: ";
    message += what != nullptr ? what : "";
    message +=
        where != nullptr && *where != '\0' ? std::string(", in function ") + where : ", in the program";
    m_reader->OnScriptError(0, 0, message.c_str());
}
