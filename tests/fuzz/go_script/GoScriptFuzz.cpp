// The Go front end over any bytes: compiled and run against recording framework objects under
// the run bounds; whatever the text says, the run ends and frees what it made. The same bytes
// then go through the script form readers after a script signature.
#include <cstddef>
#include <cstdint>
#include <string>

#include "resource/forms/support/GolangRecording.h"
#include "resource/forms/support/ScriptFormFuzzLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)RunGolang(std::string(reinterpret_cast<const char*>(data), size));
    LoadScriptFormFromFuzzBytes(data, size);
    return 0;
}
