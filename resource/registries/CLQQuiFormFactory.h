#pragma once

#include <cstdint>
#include <memory>

#include "PA/IPAQuiFormFactory.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "resource/registries/CLQParserFactoryBase.h"

class CLQInterpretRobot;
class CQFPBasicRobot;
class CQFPHtmlSemantic;
class IPAParser;

// The form registry: the readers in the order they are probed (Basic first), and the Basic
// grammar robot and HTML semantic they share, deleted before the registry releases its readers. A found
// reader builds the form into the window. Counted, one reference for the creator.
class CLQQuiFormFactory final : public CLQRefCountImpl<CLQQuiFormFactory, CLQObjectImpl<IPAQuiFormFactory>>,
                                public CLQParserFactoryBase
{
    friend CLQRefCountImpl<CLQQuiFormFactory, CLQObjectImpl<IPAQuiFormFactory>>;

public:
    // xmlRobot: the resource manager's shared XML robot, borrowed (the manager outlives its
    // factory); without one the XML reader recognises its forms and reads nothing.
    explicit CLQQuiFormFactory(CLQInterpretRobot* xmlRobot = nullptr);

    void AddParser(IPAParser* reader, const char* name) override;
    IPAParser* FindParser(ICOByteStream* stream, int* fresh) override;
    bool LoadMemory(const void* bytes, int64_t length, IQuiWindow* window, intptr_t parameter) override;
    bool LoadStream(ICOByteStream* stream, IQuiWindow* window, intptr_t parameter) override;

private:
    ~CLQQuiFormFactory() override;

    // Registers the reader under the name; a reader that could not be made is left out.
    void RegisterScriptReader(RefPtr<IPAParser> reader, const char* name);

    CLQRefCount m_count{1};
    std::unique_ptr<CQFPBasicRobot> m_basicRobot;     // borrowed by the Basic readers
    std::unique_ptr<CQFPHtmlSemantic> m_htmlSemantic; // borrowed by the HTML readers
};

// Frees what the form readers keep for the process (the index of type records, the HTML
// parser's statics, the script front ends' robots and the script programs factory); the
// resource manager calls it when it is destroyed. The next script form builds them again.
void ReleaseFormReaderStatics();
