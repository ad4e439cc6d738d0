#pragma once

#include "CP/ICPIdentityTable.h"
#include "CP/ICodeProgramNotifier.h"
#include "common/object/RefPtr.h"

class ICPIdentityManager;
class IPAJavascriptNotifier;

// The semantic state of one JavaScript parse: an identity manager of its own and the current
// scope table, which takes the declarations until a block or the program takes it over. It is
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
    // Borrowed; null after RenewScopeTable (Drop) or when memory ran out.
    ICPIdentityTable* GetScopeTable() const { return m_scope.Get(); }
    enum class Renew : uint8_t
    {
        Drop, // a block or the program has taken the table over: none is current
        Make, // a new table becomes current
    };
    void RenewScopeTable(Renew renew);

    IQXVObject* ResolveName(const char*) override { return nullptr; }
    IQXVObject* CallFunction(const char*, IBDValueList*) override { return nullptr; }
    void OnRunStopped(const char* what, const char* where) override;

private:
    ICPIdentityManager* m_manager = nullptr; // owned (Destroy)
    RefPtr<ICPIdentityTable> m_scope;
    IPAJavascriptNotifier* m_reader; // borrowed
};
