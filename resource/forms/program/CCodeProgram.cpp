/*
 * Runs a script's body within its run bounds and keeps the single factory that wraps bodies into
 * programs.
 */
#include "resource/forms/program/CCodeProgram.h"

#include <new>

#include "resource/forms/program/CCPRunBounds.h"

namespace {

CLQQuiFormPrograms* g_programs = nullptr;

} // namespace

void CCodeProgram::Run(ICPIdentityManager* manager, ICodeProgramNotifier* notifier)
{
    if (!m_body)
        return;
    // Must stay a named local: its lifetime spans the whole execution of the body.
    CCPRunBounds run(notifier);
    (void)m_body->Execute(manager, notifier);
}

ICodePrograms* CLQQuiFormPrograms::Get()
{
    if (g_programs == nullptr)
        g_programs = new (std::nothrow) CLQQuiFormPrograms();
    return g_programs;
}

void CLQQuiFormPrograms::Release()
{
    delete g_programs;
    // Cleared so that a later Get makes a new factory.
    g_programs = nullptr;
}

ICodeProgram* CLQQuiFormPrograms::NewProgram(ICPStatement* body)
{
    RefPtr<ICPStatement> taken = RefPtr<ICPStatement>::Adopt(body);
    return new (std::nothrow) CCodeProgram(std::move(taken));
}
