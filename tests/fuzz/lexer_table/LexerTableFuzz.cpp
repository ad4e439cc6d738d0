// The lexer table stream reader: any bytes are read as a scanner, in the table form or the
// machine form, which is then built with the determinism check and scans a short text.
// A table never has more rows than the stream can describe (a state written takes at least
// 26 bytes after the 6 of the header). The native tests drive the same entry point with a
// deterministic sweep of mutated streams (tests/parsing/scanners/LexTableStreamFuzzTest.cpp).
#include <cstddef>
#include <cstdint>
#include <string>

#include "LEX/ILexRobot.h"
#include "LEX/ILexScannerManual.h"
#include "LEX/LexScannerFactory.h"
#include "common/support/TestMemoryStream.h"
#include "parsing/scanners/CLexScannerTable.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RefPtr<TestMemoryStream> stream =
        TestMemoryStream::Create(std::string(reinterpret_cast<const char*>(data), size), "rb");
    ILexScannerManual* scanner = CreateLexScanner(stream.Get());
    if (scanner == nullptr)
        return 0; // out of memory
    if (const auto* table = dynamic_cast<CLexScannerTable*>(scanner); table != nullptr && table->GetTable()) {
        FuzzCheck(size >= 6 && static_cast<size_t>(table->GetTable()->GetRowCount()) <= (size - 6) / 26 + 1,
                  "lexer_table", "a table has more rows than the stream describes");
    }
    (void)scanner->Build(0, LexBuildCheck::Determinism);
    if (ILexRobot* robot = scanner->CreateScanRobot(nullptr, 0, 0)) {
        (void)robot->ScanText("ab+cd 12\n\x7f\x80\xff", 0);
        (void)robot->End();
        robot->Destroy();
    }
    ReleaseLexScanner(scanner);
    return 0;
}
