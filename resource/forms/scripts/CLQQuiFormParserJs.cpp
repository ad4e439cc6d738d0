/*
 * Connects the shared script-form reader to the JavaScript parser. The inherited Parse obtains the
 * parser from PrepareParser, then its identity manager from GetBindings, so that order must hold.
 * The parser reports errors to this object, which therefore has to outlive it.
 */
#include "resource/forms/scripts/CLQQuiFormParserJs.h"

#include <new>

#include "common/runtime/CLQDebugChannel.h"
#include "resource/forms/javascript/CJavascriptParser.h"
#include "resource/forms/program/CCodeProgram.h"

QXV_DEBUG_CHANNEL("forms")

CLQQuiFormParserJs::CLQQuiFormParserJs() = default;

// The program runs here, while the reader, its notifier and its window are still whole.
CLQQuiFormParserJs::~CLQQuiFormParserJs()
{
    m_parser.reset();
}

bool CLQQuiFormParserJs::Probe(ICOByteStream* stream, IPAParser** fresh)
{
    // After the long signature, text on the same line is read as script; after the short one the
    // rewind leaves that whole line a comment.
    return ProbeScriptForm(stream, "//Parser=QXV.QFP.Javascript", AfterSignature::ReadOn,
                           "//Parser=QXV.QFP.Js", AfterSignature::Rewind, fresh);
}

void CLQQuiFormParserJs::OnScriptError(int32_t line, int32_t column, const char* message)
{
    QXV_TRACE("JavaScript form: %s at line %d, column %d", message, line, column);
}

IPAParser* CLQQuiFormParserJs::MakeFresh() const
{
    return new (std::nothrow) CLQQuiFormParserJs();
}

CLQInterpretBase* CLQQuiFormParserJs::PrepareParser()
{
    // A failed allocation leaves the pointer null, so a later call tries again.
    if (!m_parser)
        m_parser.reset(new (std::nothrow) CJavascriptParser(CLQQuiFormPrograms::Get(), this));
    return m_parser.get();
}

ICPIdentityManager* CLQQuiFormParserJs::GetBindings()
{
    return m_parser ? m_parser->GetIdentityManager() : nullptr;
}
