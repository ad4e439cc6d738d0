#pragma once

#include <cstdint>
#include <memory>

#include "PA/IPAPythonNotifier.h"
#include "resource/forms/scripts/CLQQuiFormParserScript.h"

class CPythonParser;

// The reader of Python forms: recognises "//Parser=QXV.QFP.Python" (read from the byte
// after it) or "//Parser=QXV.QFP.Py" (read from the first byte), and any stream named ".py".
// Its notifier part traces the faults and block errors the front end reports, which has
// already warned of them on the "forms" channel. Counted; one parse per fresh instance; the
// user-interface thread only.
class CLQQuiFormParserPython final : public CLQQuiFormParserScript, public IPAPythonNotifier
{
public:
    CLQQuiFormParserPython();

    bool Probe(ICOByteStream* stream, IPAParser** fresh) override;
    void OnScriptError(int32_t line, int32_t column, const char* message) override;
    void OnBlockError(int32_t line, const char* message) override;

private:
    ~CLQQuiFormParserPython() override;

    IPAParser* MakeFresh() const override;
    CLQInterpretBase* PrepareParser() override;
    ICPIdentityManager* GetBindings() override;

    std::unique_ptr<CPythonParser> m_parser; // made on the first parse
};
