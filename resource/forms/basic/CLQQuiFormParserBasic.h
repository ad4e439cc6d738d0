#pragma once

#include <cstdint>
#include <memory>

#include "BD/IBDValueList.h"
#include "common/object/RefPtr.h"
#include "parsing/interpret/CLQInterpretBase.h"
#include "resource/forms/basic/CQFPBasicRobot.h"
#include "resource/forms/basic/CQFPBasicSemantic.h"
#include "resource/forms/factory/CLQQuiFormParser.h"
#include "resource/forms/factory/CQFPTextPosition.h"

class CQFPBasicDStmt;

// The reader of Basic forms: recognises "'Parser=QXV.QFP.Basic" and runs each statement as
// soon as the parser has recognised it. Where it stops (a syntax error, a character that
// starts no token, a refused reduction) goes to the "forms" channel as a warning with the
// token's line and column; what was built before stays. Counted; one parse per fresh
// instance; the user-interface thread only.
class CLQQuiFormParserBasic final : public CLQQuiFormParser, public CLQInterpretBase
{
public:
    // robot: borrowed from the form factory, which outlives its readers.
    explicit CLQQuiFormParserBasic(CQFPBasicRobot* robot);

    bool Probe(ICOByteStream* stream, IPAParser** fresh) override;
    bool AcceptName(ICOByteStream* stream, IPAParser** fresh) override;
    // value1: the IQuiWindow to fill (borrowed). Answers null: what was built is in the window.
    IQXVObject* Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t value2, uintptr_t value3) override;

    bool PutToken(int32_t token, const char* text, int32_t length) override;
    void OnError(const char* text, int32_t count, int32_t zero, int32_t count2, int32_t count3) override;
    bool OnSymbol(ISyntaxTree* tree, int32_t occurrenceValue, CSyntaxTreeNode* node, uintptr_t value1,
                  uintptr_t value2) override;
    bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t value1,
                  uintptr_t value2, int32_t flag) override;

private:
    ~CLQQuiFormParserBasic() override;

    // The token and its value (a heap text or 0) for the scanned text.
    int32_t MakeToken(int32_t token, const char* text, int32_t length, int64_t* value) const;
    void ReduceValue(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node);
    void AppendArgument(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node);
    std::unique_ptr<CQFPBasicDStmt> MakeStatement(ISyntaxTree* tree, int32_t productionId,
                                                  CSyntaxTreeNode* node);
    void WarnOnce(const char* what, int32_t line, int32_t column);

    CQFPBasicRobot* m_basicRobot; // borrowed
    std::unique_ptr<CQFPBasicSemantic> m_semantic;
    CQFPTextPosition m_position;
    RefPtr<IBDValueList> m_arguments; // the argument list being read
    bool m_warned = false;
};
