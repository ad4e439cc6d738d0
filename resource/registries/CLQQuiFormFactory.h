#pragma once

#include <cstdint>

#include "PA/IPAQuiFormFactory.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "resource/registries/CLQParserFactoryBase.h"

// The form registry: a found reader builds the form into the window passed as the first
// parse value, the flag as the second. Both loads answer true whatever happens. Counted,
// one reference for the creator.
class CLQQuiFormFactory final : public CLQRefCountImpl<CLQQuiFormFactory, CLQObjectImpl<IPAQuiFormFactory>>,
                                public CLQParserFactoryBase
{
    friend CLQRefCountImpl<CLQQuiFormFactory, CLQObjectImpl<IPAQuiFormFactory>>;

public:
    CLQQuiFormFactory();

    void AddParser(IPAParser* reader, const char* name) override;
    IPAParser* FindParser(ICOByteStream* stream, int* fresh) override;
    bool LoadMemory(const void* bytes, int64_t length, IGPWindow* window, int flag) override;
    bool LoadStream(ICOByteStream* stream, IGPWindow* window, int flag) override;

private:
    ~CLQQuiFormFactory() override = default;

    CLQRefCount m_count{1};
};

// Frees the process-wide program tables of the script form readers; the manager calls it
// when it is destroyed.
void FreeFormProgramTables();
