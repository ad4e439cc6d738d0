#include <cstddef>
#include <cstdint>
#include <string>

#include "LEX/ILexRobot.h"
#include "LEX/ILexScannerManual.h"
#include "LEX/LexScannerFactory.h"
#include "common/support/TestMemoryStream.h"

// The fuzz entry point of the lexer table stream reader: any bytes are read as a scanner,
// which is built with the determinism check and scans a short text. For a libFuzzer build;
// the native tests drive it with a deterministic sweep of mutated streams
// (LexTableStreamFuzzTest.cpp).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RefPtr<TestMemoryStream> stream =
        TestMemoryStream::Create(std::string(reinterpret_cast<const char*>(data), size), "rb");
    ILexScannerManual* scanner = CreateLexScanner(stream.Get());
    if (scanner == nullptr)
        return 0;
    (void)scanner->Build(0, LexBuildCheck::Determinism);
    if (ILexRobot* robot = scanner->CreateScanRobot(nullptr, 0, 0)) {
        (void)robot->ScanText("ab+cd 12\n\x7f\x80\xff", 0);
        (void)robot->End();
        robot->Destroy();
    }
    ReleaseLexScanner(scanner);
    return 0;
}
