/*
 * Creates the scanner kinds and releases them again. CreateLexScanner chooses by the stream's
 * first bytes: the letters "lex" in either case followed by '1' lead to a table scanner, the
 * letters with another ending to a hand-made scanner filled from the records, and anything else to
 * an empty hand-made scanner. Scanners are handed out with a reference that ReleaseLexScanner
 * gives back; condition scanners are destroyed through their own release function.
 */
#include "LEX/LexScannerFactory.h"

#include <new>
#include <vector>

#include "CO/ICOByteStream.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/scanners/CLexByteCursor.h"
#include "parsing/scanners/CLexScannerCondition.h"
#include "parsing/scanners/CLexScannerGrammar.h"
#include "parsing/scanners/CLexScannerManual.h"
#include "parsing/scanners/CLexScannerRegular.h"
#include "parsing/scanners/CLexScannerTable.h"
#include "parsing/scanners/LexTableStream.h"

QXV_DEBUG_CHANNEL("parsing")

namespace {

constexpr uint32_t kReadBlock = 65536;

// The rest of the stream: what is read is what the stream holds, so memory follows its
// length.
bool ReadRest(ICOByteStream& stream, std::vector<uint8_t>& bytes)
{
    try {
        for (;;) {
            const size_t size = bytes.size();
            bytes.resize(size + kReadBlock);
            // A short read does not end the loop, only a read of nothing does. The buffer is grown
            // by a full block first and then cut back to the bytes that arrived.
            const uint32_t read = stream.Read(bytes.data() + size, 1, kReadBlock);
            bytes.resize(size + read);
            if (read == 0)
                return true;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool IsLetter(uint8_t byte, char lower)
{
    return byte == static_cast<uint8_t>(lower) || byte == static_cast<uint8_t>(lower - 'a' + 'A');
}

ILexScannerManual* ReadScanner(ICOByteStream& stream)
{
    uint8_t header[4] = {};
    const uint32_t got = stream.Read(header, 1, sizeof header);
    if (got < 3 || !IsLetter(header[0], 'l') || !IsLetter(header[1], 'e') || !IsLetter(header[2], 'x'))
        return MakeRef<CLexScannerManual>().Leak();
    std::vector<uint8_t> bytes;
    if (!ReadRest(stream, bytes))
        return nullptr;
    CLexByteCursor cursor(bytes.data(), bytes.size());
    if (got == 4 && header[3] == '1') {
        RefPtr<CLQStateTable> table = ReadLexTableRows(cursor);
        // A null table still yields a scanner, one whose CreateScanRobot answers null. The scanner
        // takes its own reference, so the local one may go.
        return MakeRef<CLexScannerTable>(table.Get()).Leak();
    }
    // Nothing here marks the scanner as built, so Build has to run before CreateScanRobot gives a
    // robot.
    RefPtr<CLexScannerManual> scanner = MakeRef<CLexScannerManual>();
    uint16_t count = 0; // the machine form reads the states as they come
    // The count is read only to move the cursor past it, which must happen before ReadLexMachine
    // takes the records.
    if (scanner && scanner->GetMachine() != nullptr && cursor.ReadU16(count))
        ReadLexMachine(cursor, *scanner->GetMachine());
    return scanner.Leak();
}

} // namespace

ILexScannerCondition* CreateLexScannerCondition()
{
    QXV_TRACE("empty partition");
    return MakeReader<CLexScannerCondition>(CLexPartition::Start::Empty).release();
}

ILexScannerRegular* CreateLexScannerRegular(LexOptimize option)
{
    QXV_TRACE("option %d", static_cast<int>(option));
    return MakeRef<CLexScannerRegular>(option).Leak();
}

ILexScannerGrammar* CreateLexScannerGrammar(LexOptimize option)
{
    QXV_TRACE("option %d", static_cast<int>(option));
    return MakeRef<CLexScannerGrammar>(option).Leak();
}

ILexScannerManual* CreateLexScanner(ICOByteStream* stream)
{
    QXV_TRACE("stream %p", static_cast<void*>(stream));
    if (stream == nullptr)
        return MakeRef<CLexScannerManual>().Leak();
    return ReadScanner(*stream);
}

void ReleaseLexScannerCondition(ILexScannerCondition* scanner)
{
    // The cast is unchecked, so the pointer must come from CreateLexScannerCondition.
    if (scanner != nullptr)
        static_cast<CLexScannerCondition*>(scanner)->Destroy();
}

// Drops one reference. ILexScanner itself is not the counted interface, hence the run-time cast
// across to it; a null scanner casts to null and nothing happens.
void ReleaseLexScanner(ILexScanner* scanner)
{
    // Every kind is a counted object: the buildable ones through their information part.
    if (auto* counted = dynamic_cast<IQXVObjectRef*>(scanner))
        (void)counted->Release();
}
