// The XML form reader over any bytes, against recording doubles of the window and its
// controls: the registry picks the reader by the signature or the declaration.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "parsing/xml/CBDXmlRobot.h"
#include "resource/registries/CLQQuiFormFactory.h"
#include "resource/support/FormDoubles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CBDXmlRobot robot;
    static RefPtr<CLQQuiFormFactory> factory = MakeRef<CLQQuiFormFactory>(&robot);
    RefPtr<RecordingWindow> window = MakeRef<RecordingWindow>(std::set<std::string>{"AddItem"});
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(
        std::string(reinterpret_cast<const char*>(data), size), "rb", "forms/fuzz.frm");
    (void)factory->LoadStream(stream.Get(), window.Get(), 0);
    return 0;
}
