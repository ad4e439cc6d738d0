#include "resource/forms/scripts/CLQQuiFormParserPython.h"

#include <new>

#include "common/runtime/CLQDebugChannel.h"
#include "resource/forms/program/CCodeProgram.h"
#include "resource/forms/python/CPythonParser.h"

QXV_DEBUG_CHANNEL("forms")

CLQQuiFormParserPython::CLQQuiFormParserPython() = default;

// The program runs here, while the reader, its notifier and its window are still whole.
CLQQuiFormParserPython::~CLQQuiFormParserPython()
{
    m_parser.reset();
}

// Two slashes are Python's division, not a comment: the reader reads on after either
// signature.
bool CLQQuiFormParserPython::Probe(ICOByteStream* stream, IPAParser** fresh)
{
    return ProbeScriptForm(stream, "//Parser=QXV.QFP.Python", AfterSignature::ReadOn, "//Parser=QXV.QFP.Py",
                           AfterSignature::ReadOn, fresh);
}

void CLQQuiFormParserPython::OnScriptError(int32_t line, int32_t column, const char* message)
{
    QXV_TRACE("Python form: %s at line %d, column %d", message, line, column);
}

void CLQQuiFormParserPython::OnBlockError(int32_t line, const char* message)
{
    QXV_TRACE("Python form: %s at line %d", message, line);
}

IPAParser* CLQQuiFormParserPython::MakeFresh() const
{
    return new (std::nothrow) CLQQuiFormParserPython();
}

CLQInterpretBase* CLQQuiFormParserPython::PrepareParser()
{
    if (!m_parser)
        m_parser.reset(new (std::nothrow) CPythonParser(CLQQuiFormPrograms::Get(), this));
    return m_parser.get();
}

ICPIdentityManager* CLQQuiFormParserPython::GetBindings()
{
    return m_parser ? m_parser->GetIdentityManager() : nullptr;
}
