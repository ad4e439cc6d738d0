/*
 * Carries a script form from recognition to a scanned program, leaving the language to the derived
 * readers. A probe positions the stream and hands out a fresh reader; Parse on that reader then
 * gets the language parser, binds the framework objects and feeds it the stream. Parse builds no
 * result of its own and answers null on success and failure alike.
 */
#include "resource/forms/scripts/CLQQuiFormParserScript.h"

#include "CO/ICOByteStream.h"
#include "CP/ICPIdentityManager.h"
#include "GP/IGPResource.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiWindow.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "parsing/interpret/CLQInterpretBase.h"
#include "resource/forms/scripts/CLQScriptGuiBinding.h"

bool CLQQuiFormParserScript::AcceptName(ICOByteStream*, IPAParser** fresh)
{
    // With nowhere to put a reader the name is declined, unlike ProbeScriptForm, which still
    // answers whether it recognised the stream.
    if (fresh == nullptr)
        return false;
    *fresh = MakeFresh();
    return *fresh != nullptr;
}

bool CLQQuiFormParserScript::ProbeScriptForm(ICOByteStream* stream, const char* longSignature,
                                             AfterSignature afterLong, const char* shortSignature,
                                             AfterSignature afterShort, IPAParser** fresh)
{
    bool recognised = ProbeFormSignature(stream, longSignature);
    if (recognised && afterLong == AfterSignature::Rewind)
        stream->Seek(0);
    if (!recognised && ProbeFormSignature(stream, shortSignature)) {
        if (afterShort == AfterSignature::Rewind)
            stream->Seek(0);
        recognised = true;
    }
    // A null fresh asks only for recognition; the stream then stays where the matched signature's
    // mode left it.
    if (!recognised || fresh == nullptr)
        return recognised;
    *fresh = MakeFresh();
    // Declining takes back a ReadOn position, so the stream stands at its first byte again.
    if (*fresh == nullptr)
        stream->Seek(0);
    return *fresh != nullptr;
}

IQXVObject* CLQQuiFormParserScript::Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t, uintptr_t)
{
    auto* window = reinterpret_cast<IQuiWindow*>(value1);
    // The target is set before the stream is checked, so even a null stream leaves it set.
    SetTarget(window, 0);
    if (stream == nullptr)
        return nullptr;
    CLQInterpretBase* parser = PrepareParser();
    // GetBindings depends on the parser PrepareParser made, so it is called only when there is
    // one.
    ICPIdentityManager* bindings = parser != nullptr ? GetBindings() : nullptr;
    if (bindings == nullptr)
        return nullptr;
    // Binding comes before the scan, so the names are already in place when the parser reads the
    // script.
    BindFrameworkObjects(bindings, window);
    (void)parser->StartStream(stream, nullptr);
    return nullptr;
}

// A missing object is left unbound: the script's calls on its name then reach nothing.
void CLQQuiFormParserScript::BindFrameworkObjects(ICPIdentityManager* bindings, IQuiWindow* window)
{
    // Both the toolkit and the resource manager are reached through the window, so without one
    // nothing is bound, though Parse still scans the stream.
    if (window == nullptr)
        return;
    if (IQXVGui* gui = window->GetGui()) {
        RefPtr<CLQScriptGuiBinding> binding = MakeRef<CLQScriptGuiBinding>(gui);
        if (binding)
            bindings->SetObject(kGuiName, binding.Get());
    }
    bindings->SetObject(kWindowName, window);
    if (IGPResource* resource = window->GetResource())
        bindings->SetObject(kResourceName, resource);
}
