#pragma once

#include <cstdint>

class IBDDataAccess;
class IBDFieldList;
class IBDGanttTask;
class IBDPropBag;
class IBDRecordData;
class IBDStringArray;
class IBDTableData;
class IBDValue;
class IBDValueTable;
class IBDWorkflow;
class ICOByteStream;
class ICOPlatform;
class IGPDocumentSaver;
class IGPResource;

// The flag a new value keeps in bit 15 of its tag word; its meaning is the owner's.
enum class QXVValueFlag : uint8_t
{
    Clear,
    Set,
};

// The factory of the data library: values, bags, string arrays, tables, records, Gantt
// tasks, workflows, data accesses by type name and document savers by document type, and
// the readers of value tables from CSV text and of property bags from INI text. One per
// process (GetQXVDataPtr); not counted, destroyed by QXVDataProcessDetach. Every object it
// makes carries one reference owned by the caller (unless a count is given) and is null when
// memory runs out; the factory keeps none of them. Texts are UTF-8, borrowed for the call.
// The user-interface thread only. The order of the operations is part of the contract
// between separately built libraries.
class IQXVData
{
public:
    // The platform handed over first, borrowed; null before.
    virtual ICOPlatform* GetPlatform() = 0;
    // Both borrowed and kept (neither is counted; they must outlive the library's use of
    // them). The first platform stays; the resource manager replaces the one kept before.
    virtual void SetPlatform(ICOPlatform* platform, IGPResource* resource) = 0;
    // Reserved: answers 0.
    virtual intptr_t Reserved(intptr_t value) = 0;
    // A colour value (kind 11): red, green and blue in decimal joined by the separator, and
    // alpha as a fourth component only when it is below 255. reserved is ignored.
    virtual IBDValue* NewValue(char separator, uint32_t color, QXVValueFlag flag, uintptr_t reserved) = 0;
    // A text value (kind 12) holding a copy of the text (null: none), made with the count.
    virtual IBDValue* NewStringValue(const char* text, QXVValueFlag flag, uint32_t initialCount) = 0;
    // A 32-bit integer value (kind 5) whose text is the number in decimal.
    virtual IBDValue* NewIntValue(int32_t value, QXVValueFlag flag, uint32_t initialCount) = 0;
    // A value of the kind without a text.
    virtual IBDValue* NewTypedValue(QXVValueFlag flag, int16_t kind, uint32_t initialCount) = 0;
    // An empty string array that allows repeats, compares without regard to case and joins
    // with the separator (copied; null: none).
    virtual IBDStringArray* NewStringArray(const char* separator) = 0;
    // An empty property bag whose names compare without regard to case.
    virtual IBDPropBag* NewPropBag() = 0;
    virtual IBDGanttTask* NewGanttTask() = 0;
    // A workflow holding "start", "end" and one transition without ends.
    virtual IBDWorkflow* NewWorkflow() = 0;
    // A new data access of the type (compared without regard to case): "qxvdb" the file
    // database; any other name, null included, one that opens nothing and answers 0 or
    // null to everything. Each call makes a new, independent one.
    virtual IBDDataAccess* GetDataAccess(const char* typeName) = 0;
    // An empty table of plain records of the name (copied).
    virtual IBDTableData* NewTableData(const char* name) = 0;
    // A record of that many empty cells (none for a count below 1).
    virtual IBDRecordData* NewRecordData(int fieldCount) = 0;
    // A record with a cell per field of the list, read from the stream (both borrowed) in
    // the file database's record form; a stream that ends early leaves the cells read so far.
    // Null when either is null.
    virtual IBDRecordData* NewRecordDataFrom(IBDFieldList* fields, ICOByteStream* stream) = 0;
    virtual IBDFieldList* NewFieldList() = 0;
    // A saver writing to the stream (borrowed; the saver takes a reference): for "qrtf"
    // (compared without regard to case) the QRtf writer, for any other name, null included,
    // a saver that writes nothing. Null for a null stream.
    virtual IGPDocumentSaver* GetDocumentSaver(ICOByteStream* output, const char* typeName) = 0;
    // An empty string array that allows repeats and compares without regard to case,
    // after the text has been scanned with the pattern as a regular-expression token rule;
    // the scan keeps no tokens.
    virtual IBDStringArray* ParseStringArray(const char* text, const char* pattern) = 0;
    // A value table read from CSV text in the stream (borrowed; null gives an empty table)
    // with the blank mode of the CSV reader (callers use 3); rows read before text the reader
    // refuses stay.
    virtual IBDValueTable* LoadValueTable(ICOByteStream* stream, uint8_t blankMode) = 0;
    // A property bag (names compared without regard to case) read from INI text in the
    // stream (borrowed; null gives an empty bag) with the four options: the line-end
    // characters (null or "": "\r\n"), quotes on when not 0, comments on when not 0, and the
    // character that continues a value on the next line (0: none).
    virtual IBDPropBag* LoadPropBag(ICOByteStream* stream, const char* lineEnds, int quotes, int comments,
                                    char continuation) = 0;
    // LoadPropBag over the text (null: empty).
    virtual IBDPropBag* LoadPropBagText(const char* text, const char* lineEnds, int quotes, int comments,
                                        char continuation) = 0;
    // Frees the factory; the objects it made live on.
    virtual ~IQXVData() = default;
};
