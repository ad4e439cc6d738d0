/*
 * Connects the shared script-form reader to the Golang parser. The inherited Parse calls
 * PrepareParser, which builds the parser with this object as its notifier, and only then
 * GetBindings, which has nothing to answer until that parser exists. Script errors come back
 * through OnScriptError, and destroying the reader destroys the parser.
 */
#include "resource/forms/scripts/CLQQuiFormParserGo.h"

#include <new>

#include "CP/ICPIdentityNames.h"
#include "common/runtime/CLQDebugChannel.h"
#include "resource/forms/factory/FormKindNames.h"
#include "resource/forms/golang/CGolangParser.h"
#include "resource/forms/golang/CGolangRobot.h"
#include "resource/forms/program/CCodeProgram.h"

QXV_DEBUG_CHANNEL("forms")

CLQQuiFormParserGo::CLQQuiFormParserGo() = default;

// The program runs here, while the reader, its notifier and its window are still whole.
CLQQuiFormParserGo::~CLQQuiFormParserGo()
{
    m_parser.reset();
}

bool CLQQuiFormParserGo::Probe(ICOByteStream* stream, IPAParser** fresh)
{
    // The short signature is a prefix of the long one, so a "Golang" form would match both; as
    // both rewind, the outcome is the same either way.
    return ProbeScriptForm(stream, "//Parser=QXV.QFP.Golang", AfterSignature::Rewind, "//Parser=QXV.QFP.Go",
                           AfterSignature::Rewind, fresh);
}

void CLQQuiFormParserGo::OnScriptError(int32_t line, int32_t column, const char* message)
{
    QXV_TRACE("Go form: %s at line %d, column %d", message, line, column);
}

IPAParser* CLQQuiFormParserGo::MakeFresh() const
{
    return new (std::nothrow) CLQQuiFormParserGo();
}

CLQInterpretBase* CLQQuiFormParserGo::PrepareParser()
{
    // A repeated call returns the same parser and does not enter the names again.
    if (m_parser)
        return m_parser.get();
    m_parser.reset(new (std::nothrow) CGolangParser(CLQQuiFormPrograms::Get(), this));
    if (m_parser)
        EnterKindNames();
    return m_parser.get();
}

// Numbered from 1 in table order, as every form reader numbers them.
void CLQQuiFormParserGo::EnterKindNames()
{
    ICPIdentityNames* names = m_parser->GetKeywordSet();
    // Without a keyword set the parser is still used, only with no kind names entered.
    if (names == nullptr)
        return;
    // The increment comes first, so the first kind gets 1 and the second 2; reordering
    // kFormControlKinds renumbers them.
    int32_t number = 0;
    for (const char* kind : kFormControlKinds)
        names->Add(CGolangRobot::kControlTable, kind, ++number);
    // Data types count from 1 again, since they go into a table of their own.
    number = 0;
    for (const char* type : kFormDataTypes)
        names->Add(CGolangRobot::kDataTypeTable, type, ++number);
}

ICPIdentityManager* CLQQuiFormParserGo::GetBindings()
{
    return m_parser ? m_parser->GetIdentityManager() : nullptr;
}
