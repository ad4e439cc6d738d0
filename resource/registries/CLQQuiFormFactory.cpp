#include "resource/registries/CLQQuiFormFactory.h"

#include <new>

#include "CO/ICOByteStream.h"
#include "PA/IPAParser.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/html/HtmlStatics.h"
#include "resource/forms/basic/CLQQuiFormParserBasic.h"
#include "resource/forms/basic/CQFPBasicRobot.h"
#include "resource/forms/golang/CGolangRobot.h"
#include "resource/forms/html/CLQQuiFormParserHtml.h"
#include "resource/forms/html/CQFPHtmlSemantic.h"
#include "resource/forms/javascript/CJavascriptRobot.h"
#include "resource/forms/program/CCPCompTypeDAGIndex.h"
#include "resource/forms/program/CCodeProgram.h"
#include "resource/forms/python/CPythonRobot.h"
#include "resource/forms/scripts/CLQQuiFormParserGo.h"
#include "resource/forms/scripts/CLQQuiFormParserJs.h"
#include "resource/forms/scripts/CLQQuiFormParserPython.h"
#include "resource/forms/xml/CLQQuiFormParserXml.h"
#include "resource/streams/CLQByteStream.h"

QXV_DEBUG_CHANNEL("resource")

CLQQuiFormFactory::CLQQuiFormFactory(CLQInterpretRobot* xmlRobot)
    : m_basicRobot(new (std::nothrow) CQFPBasicRobot()), m_htmlSemantic(new (std::nothrow) CQFPHtmlSemantic())
{
    if (m_basicRobot) {
        RefPtr<IPAParser> basic =
            RefPtr<IPAParser>::Adopt(new (std::nothrow) CLQQuiFormParserBasic(m_basicRobot.get()));
        AddParser(basic.Get(), nullptr);
    }
    {
        RefPtr<IPAParser> xml = RefPtr<IPAParser>::Adopt(
            new (std::nothrow) CLQQuiFormParserXml(xmlRobot, CLQQuiFormParserXml::Role::Prototype));
        if (xml)
            AddParser(xml.Get(), nullptr);
    }
    if (m_htmlSemantic) {
        RefPtr<IPAParser> html = RefPtr<IPAParser>::Adopt(new (std::nothrow) CLQQuiFormParserHtml(
            m_htmlSemantic.get(), CLQQuiFormParserHtml::Role::Prototype));
        if (html) {
            AddParser(html.Get(), "html");
            AddName("htm", html.Get());
        }
    }
    RegisterScriptReader(RefPtr<IPAParser>::Adopt(new (std::nothrow) CLQQuiFormParserJs()), "js");
    RegisterScriptReader(RefPtr<IPAParser>::Adopt(new (std::nothrow) CLQQuiFormParserPython()), "py");
    RegisterScriptReader(RefPtr<IPAParser>::Adopt(new (std::nothrow) CLQQuiFormParserGo()), "go");
}

void CLQQuiFormFactory::RegisterScriptReader(RefPtr<IPAParser> reader, const char* name)
{
    if (reader)
        AddParser(reader.Get(), name);
}

// The shared robot and semantic go first; the readers, released by the registry after this body, only
// borrowed it.
CLQQuiFormFactory::~CLQQuiFormFactory()
{
    m_basicRobot.reset();
    m_htmlSemantic.reset();
}

void CLQQuiFormFactory::AddParser(IPAParser* reader, const char* name)
{
    CLQParserFactoryBase::AddParser(reader, name);
}

IPAParser* CLQQuiFormFactory::FindParser(ICOByteStream* stream, int* fresh)
{
    return CLQParserFactoryBase::FindParser(stream, fresh);
}

bool CLQQuiFormFactory::LoadMemory(const void* bytes, int64_t length, IQuiWindow* window, intptr_t parameter)
{
    if (bytes == nullptr || length < 0)
        return false;
    // Counted, not on the stack: a reader that keeps the stream takes a reference of its own.
    RefPtr<CLQByteStream> stream = MakeRef<CLQByteStream>(bytes, length, nullptr);
    return stream && LoadStream(stream.Get(), window, parameter);
}

// Answers whether a reader took the form; what it built stays in the window either way.
bool CLQQuiFormFactory::LoadStream(ICOByteStream* stream, IQuiWindow* window, intptr_t parameter)
{
    QXV_TRACE("%p %p %ld", static_cast<void*>(stream), static_cast<void*>(window),
              static_cast<long>(parameter));
    if (stream == nullptr || !stream->IsOpen())
        return false;
    int fresh = 0;
    IPAParser* reader = FindParser(stream, &fresh);
    if (reader == nullptr)
        return false;
    IQXVObject* result =
        reader->Parse(stream, reinterpret_cast<uintptr_t>(window), static_cast<uintptr_t>(parameter), 0);
    if (result != nullptr)
        result->Release();
    if (fresh != 0)
        reader->Release();
    return true;
}

void ReleaseFormReaderStatics()
{
    CCPCompTypeDAGIndex::Release();
    ReleaseHtmlParserStatics();
    // The script front ends' shared robots (the Go robot with the kind names its readers
    // entered) and the programs factory of the script readers; their rule tables are
    // constants and hold nothing to free.
    CJavascriptRobot::ReleaseShared();
    CPythonRobot::ReleaseShared();
    CGolangRobot::ReleaseShared();
    CLQQuiFormPrograms::Release();
}
