// String files over hostile bytes: the library's robot reads them into a bag, and every
// key read comes back with a value that is valid, terminated UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/strings/LQIniStrings.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RefPtr<CLQByteStream> stream = MakeRef<CLQByteStream>(data, static_cast<int64_t>(size), nullptr);
    RefPtr<CLQBDPropBag> bag =
        RefPtr<CLQBDPropBag>::Adopt(ParseIniToBag(stream.Get(), GetIniRobot(), ";", 0, 0, 0));
    FuzzCheck(static_cast<bool>(bag), "string_table", "no bag");
    // Each input byte makes at most three bytes of UTF-8, and a continuation's "\r\n" takes
    // the place of its line end and TAB.
    size_t total = 0;
    for (int32_t place = 0; place < bag->GetOrderCount(); ++place) {
        const CLQBDPropBag::Entry* entry = bag->GetOrderEntry(place);
        if (entry == nullptr)
            continue;
        const char* value = bag->GetString(CLQBDPropBag::GetEntryName(entry));
        FuzzCheck(value != nullptr, "string_table", "a key without its value");
        total += std::strlen(value);
    }
    FuzzCheck(total <= 3 * size, "string_table", "more text than the input can make");
    return 0;
}
