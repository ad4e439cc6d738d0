// The HTML form reader over any bytes, against recording doubles of the window, the toolkit
// and its controls. The ".htm" name makes every input an HTML form, whatever its first line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "resource/registries/CLQQuiFormFactory.h"
#include "resource/support/HtmlFormDoubles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static RefPtr<CLQQuiFormFactory> factory = MakeRef<CLQQuiFormFactory>();
    static HtmlTestGui gui;
    RefPtr<HtmlTestWindow> window = MakeRef<HtmlTestWindow>(&gui);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(
        std::string(reinterpret_cast<const char*>(data), size), "rb", "forms/fuzz.htm");
    (void)factory->LoadStream(stream.Get(), window.Get(), 0);
    return 0;
}
