#pragma once

#include "CP/ICPStatement.h"
#include "CP/ICodeProgram.h"
#include "CP/ICodePrograms.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

// A compiled script: its body, run once within the run bounds (see note [run bounds]).
class CCodeProgram final : public CLQRefCountImpl<CCodeProgram, CLQObjectImpl<ICodeProgram>>
{
    friend CLQRefCountImpl<CCodeProgram, CLQObjectImpl<ICodeProgram>>;

public:
    explicit CCodeProgram(RefPtr<ICPStatement> body) : m_body(std::move(body)) {}

    void Run(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) override;

private:
    ~CCodeProgram() = default;

    int m_count = 1;
    RefPtr<ICPStatement> m_body;
};

// The process-wide programs factory of the script front ends: made on first use, freed with
// the form readers' statics. The thread that loads forms.
class CLQQuiFormPrograms final : public ICodePrograms
{
public:
    // Borrowed until Release; null when memory runs out.
    static ICodePrograms* Get();
    static void Release();

    ICodeProgram* NewProgram(ICPStatement* body) override;
    void NameProgram(const char*, ICodeProgram*) override {}

private:
    CLQQuiFormPrograms() = default;
    ~CLQQuiFormPrograms() override = default;
};
