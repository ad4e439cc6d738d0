#pragma once

#include <cstdint>

#include "LEX/ILexScannerManual.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "parsing/states/CLQStateTable.h"

// The scanner read from the table form of a lexer table stream: a state table of 128
// columns and nothing to build. The operations of hand-made scanners answer null, false or
// nothing. Count 1 at creation, owned by the creator.
class CLexScannerTable final : public CLQRefCountImpl<CLexScannerTable, CLQObjectImpl<IQXVObject>>,
                               public ILexScannerManual
{
public:
    // The table (may be null: no table) gains a reference.
    explicit CLexScannerTable(CLQStateTable* table) : m_table(table) {}

    CLQState* GetStartState() override { return nullptr; }
    // Nothing to build: true.
    bool Build(int32_t defaultToken, LexBuildCheck check) override;
    ILexRobot* CreateScanRobot(ILexScanNotifier* notifier, uintptr_t value1, uintptr_t value2) override;
    bool WriteTable(ICOByteStream* stream, int32_t defaultToken) override;
    void Clear() override;
    ILexScannerInformation* GetInformation() override { return nullptr; }
    int32_t GetError() override { return 0; }
    void FreeText(char* text) override;

    CLQState* GetEndState() override { return nullptr; }
    CLQState* NewState() override { return nullptr; }
    bool AddPatternTransition(const char* fromName, const char* transitionText, const char* toName) override;
    ILexCondition* AddConditionTransition(CLQState* from, CLQState* to, const EVActionData* actionData,
                                          int32_t tokenId) override;
    bool AddTransition(CLQState* from, CLQState* to, int32_t tokenId, LexTokenEnd end) override;
    char* ToText() override { return nullptr; }
    char* Dump() override { return nullptr; }

    CLQStateTable* GetTable() const { return m_table.Get(); }

private:
    friend CLQRefCountImpl;

    ~CLexScannerTable() = default;

    CLQRefCount m_count{1};
    RefPtr<CLQStateTable> m_table; // may be null
};
