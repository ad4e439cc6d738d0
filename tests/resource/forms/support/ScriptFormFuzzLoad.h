#pragma once

// The script form readers' part of the script fuzz targets: the bytes go through the form
// registry from memory after one of the six script signatures, chosen by the first byte,
// into a window whose toolkit object and own calls record.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/object/MakeRef.h"
#include "resource/forms/support/ScriptFormDoubles.h"
#include "resource/registries/CLQQuiFormFactory.h"

inline void LoadScriptFormFromFuzzBytes(const uint8_t* data, size_t size)
{
    static const char* const kSignatures[] = {
        "//Parser=QXV.QFP.Javascript", "//Parser=QXV.QFP.Js",     "//Parser=QXV.QFP.Python",
        "//Parser=QXV.QFP.Py",         "//Parser=QXV.QFP.Golang", "//Parser=QXV.QFP.Go",
    };
    static RefPtr<CLQQuiFormFactory> factory = MakeRef<CLQQuiFormFactory>();
    if (size == 0)
        return;
    std::string form = kSignatures[data[0] % std::size(kSignatures)];
    form.append(reinterpret_cast<const char*>(data + 1), size - 1);
    auto trace = std::make_shared<std::vector<std::string>>();
    ScriptFormGui gui(trace);
    RefPtr<ScriptFormWindow> window = MakeRef<ScriptFormWindow>(trace, &gui, nullptr);
    (void)factory->LoadMemory(form.data(), static_cast<int64_t>(form.size()), window.Get(), 0);
}
