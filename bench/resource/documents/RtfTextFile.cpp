// Reads an RTF file into a document through the document registry and writes its text runs
// to standard output: the program tools/bench times against unrtf --text on the same file
// (RtfReaderBench.cpp): rtf_text_file <file.rtf>.
#include <cstdio>
#include <string>

#include "GP/IGPDocument.h"
#include "common/object/RefPtr.h"
#include "resource/registries/CLQDocumentInstance.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.rtf>\n", argv[0]);
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (in == nullptr) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    std::string bytes;
    char buffer[1 << 16];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes.append(buffer, count);
    std::fclose(in);
    RefPtr<CLQDocumentInstance> registry = RefPtr<CLQDocumentInstance>::Adopt(new CLQDocumentInstance());
    RefPtr<IGPDocument> document = RefPtr<IGPDocument>::Adopt(
        static_cast<IGPDocument*>(registry->LoadMemory(bytes.data(), static_cast<int64_t>(bytes.size()))));
    if (!document) {
        std::fprintf(stderr, "%s is no RTF document\n", argv[1]);
        return 1;
    }
    for (document->MoveFirst(); !document->IsEnd(); document->MoveNext()) {
        const tagGPDocElement* element = document->GetCurrent();
        if (element->m_type == kGPDocText && element->m_value != 0)
            std::fputs(reinterpret_cast<const char*>(element->m_value), stdout);
    }
    return 0;
}
