#pragma once

#include <cstdint>
#include <memory>

#include "PA/IPAJavascriptNotifier.h"
#include "resource/forms/scripts/CLQQuiFormParserScript.h"

class CJavascriptParser;

// The reader of JavaScript forms: recognises "//Parser=QXV.QFP.Javascript" (read from the
// byte after it) or "//Parser=QXV.QFP.Js" (read from the first byte, a comment to the
// language), and any stream named ".js". Its notifier part traces the faults the front
// end reports, which has already warned of them on the "forms" channel. Counted; one parse
// per fresh instance; the user-interface thread only.
class CLQQuiFormParserJs final : public CLQQuiFormParserScript, public IPAJavascriptNotifier
{
public:
    CLQQuiFormParserJs();

    bool Probe(ICOByteStream* stream, IPAParser** fresh) override;
    void OnScriptError(int32_t line, int32_t column, const char* message) override;

private:
    ~CLQQuiFormParserJs() override;

    IPAParser* MakeFresh() const override;
    CLQInterpretBase* PrepareParser() override;
    ICPIdentityManager* GetBindings() override;

    std::unique_ptr<CJavascriptParser> m_parser; // made on the first parse
};
