#pragma once

#include <vector>

#include "CP/ICPIdentityTable.h"
#include "CP/ICodeProgramNotifier.h"
#include "common/object/RefPtr.h"

class ICPIdentityManager;
class IPAJavascriptNotifier;

// The semantic state of one JavaScript parse: an identity manager of its own and the current
// scope tables, one for the program and one for each block being read, which take the
// declarations until their block or the program takes them over. It is
// also the program's notifier: bare names and bare function calls resolve to nothing, and a
// bound that stops the run goes to the reader's notifier. The thread that loads forms.
class CJavascriptSemantic final : public ICodeProgramNotifier
{
public:
    // reader: borrowed, may be null. Check GetIdentityManager for null after making it.
    explicit CJavascriptSemantic(IPAJavascriptNotifier* reader);
    ~CJavascriptSemantic();
    CJavascriptSemantic(const CJavascriptSemantic&) = delete;
    CJavascriptSemantic& operator=(const CJavascriptSemantic&) = delete;

    // Borrowed for the semantic's lifetime; null when memory ran out.
    ICPIdentityManager* GetIdentityManager() const { return m_manager; }
    // The table of the innermost block being read (made on first use), else the program's;
    // borrowed; null after RenewScopeTable (Drop) or when memory ran out.
    ICPIdentityTable* GetScopeTable();
    // A block begins: its declarations go to a table of its own until TakeBlockTable.
    void OpenBlock();
    // The innermost open block's table, with a reference for the caller, which takes it
    // over; the enclosing table becomes current again. Null when memory ran out.
    RefPtr<ICPIdentityTable> TakeBlockTable();
    enum class Renew : uint8_t
    {
        Drop, // the program has taken the table over: none is current
        Make, // a new table becomes current
    };
    void RenewScopeTable(Renew renew);

    IQXVObject* ResolveName(const char*) override { return nullptr; }
    IQXVObject* CallFunction(const char*, IBDValueList*) override { return nullptr; }
    void OnRunStopped(const char* what, const char* where) override;

private:
    ICPIdentityManager* m_manager = nullptr;             // owned (Destroy)
    RefPtr<ICPIdentityTable> m_scope;                    // the program's
    std::vector<RefPtr<ICPIdentityTable>> m_blockScopes; // open blocks, innermost last; made on first use
    IPAJavascriptNotifier* m_reader;                     // borrowed
};
