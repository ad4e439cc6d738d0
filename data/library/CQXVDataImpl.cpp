/*
 * Makes the library's objects and hands them out as interface pointers. Most makers give their
 * reference to the caller through Leak, while the value makers with an initialCount pass that
 * number to the constructor. A type name picks the class in GetDataAccess, through the registry,
 * and in GetDocumentSaver, by comparison; both fall back to an object that does nothing. The
 * loaders borrow a robot and fill a new object from a stream, and LoadPropBagText only wraps its
 * text in a stream for LoadPropBag.
 */
#include "data/library/CQXVDataImpl.h"

#include <cstring>

#include "BD/IBDDataAccess.h"
#include "BD/IBDFieldList.h"
#include "BD/IBDValueTable.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/tables/CLQFieldList.h"
#include "common/tables/CLQRecordData.h"
#include "common/tables/CLQStringArray.h"
#include "common/tables/CLQTableData.h"
#include "common/tables/LQTableStreams.h"
#include "common/text/LQText.h"
#include "common/values/CLQBDPropBag.h"
#include "common/values/CLQValue.h"
#include "data/documents/CQRtfSaver.h"
#include "data/library/CDataAccessDynamicObjs.h"
#include "data/library/CLQDataAccessNull.h"
#include "data/library/CQDataParseString.h"
#include "data/library/DataLibraryRobots.h"
#include "data/workflow/CLQWorkflow.h"
#include "gui/graph/data/CLQGanttTask.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/strings/CLQPropBagINI.h"
#include "serializer/plaintext/CLQCsv.h"

namespace {

// Any flag other than Set counts as Clear.
CLQValue::Flag ValueFlagOf(QXVValueFlag flag)
{
    return flag == QXVValueFlag::Set ? CLQValue::Flag::Set : CLQValue::Flag::Clear;
}

// The arrays the library makes: repeats allowed, letters compared without regard to case.
IBDStringArray* MakeDataStringArray(const char* separator)
{
    // Leak passes the reference on, so the caller must release it or, as ParseStringArray does,
    // adopt it.
    return MakeRef<CLQStringArray>(CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Insensitive,
                                   separator, nullptr)
        .Leak();
}

} // namespace

ICOPlatform* CQXVDataImpl::GetPlatform()
{
    // The leading :: picks the global function; without it the method would call itself without
    // end.
    return ::GetPlatform();
}

void CQXVDataImpl::SetPlatform(ICOPlatform* platform, IGPResource* resource)
{
    ::SetPlatform(platform);
    SetGPResource(resource);
}

IBDValue* CQXVDataImpl::NewValue(char separator, uint32_t color, QXVValueFlag flag, uintptr_t)
{
    RefPtr<CLQValue> value = MakeRef<CLQValue>(ValueFlagOf(flag), static_cast<int16_t>(kValueColor));
    if (value)
        value->SetColor(&color, separator);
    return value.Leak();
}

IBDValue* CQXVDataImpl::NewStringValue(const char* text, QXVValueFlag flag, uint32_t initialCount)
{
    return new (std::nothrow) CLQValue(text, ValueFlagOf(flag), initialCount);
}

IBDValue* CQXVDataImpl::NewIntValue(int32_t value, QXVValueFlag flag, uint32_t initialCount)
{
    auto* made =
        new (std::nothrow) CLQValue(ValueFlagOf(flag), static_cast<int16_t>(kValueInt), initialCount);
    // The nothrow new answers null when memory runs out, and that null goes on to the caller.
    if (made != nullptr)
        made->SetInt(&value);
    return made;
}

IBDValue* CQXVDataImpl::NewTypedValue(QXVValueFlag flag, int16_t kind, uint32_t initialCount)
{
    return new (std::nothrow) CLQValue(ValueFlagOf(flag), kind, initialCount);
}

IBDStringArray* CQXVDataImpl::NewStringArray(const char* separator)
{
    // Null does not reach the array from here, whereas ParseStringArray passes a null separator
    // through.
    return MakeDataStringArray(separator != nullptr ? separator : "");
}

IBDPropBag* CQXVDataImpl::NewPropBag()
{
    // The same folding as in LoadPropBag, so bags filled by hand and bags read from a stream treat
    // letter case alike.
    return MakeRef<CLQBDPropBag>(CaseFold::On).Leak();
}

IBDGanttTask* CQXVDataImpl::NewGanttTask()
{
    return MakeRef<CLQGanttTask>().Leak();
}

IBDWorkflow* CQXVDataImpl::NewWorkflow()
{
    return MakeRef<CLQWorkflow>().Leak();
}

// What gets registered must really be an IBDDataAccess: the static_cast below checks nothing at
// run time.
IBDDataAccess* CQXVDataImpl::GetDataAccess(const char* typeName)
{
    CDataAccessDynamicObjs* registry = GetDataAccessRegistry();
    if (typeName != nullptr && registry != nullptr) {
        // Every factory of this registry makes a data access.
        if (IQXVObject* made = registry->Create(typeName, 0))
            return static_cast<IBDDataAccess*>(made);
    }
    // Reached for a null name, a missing registry and a Create that made nothing, so an unknown
    // type shows up as an Open that answers false and not as a null pointer.
    return MakeRef<CLQDataAccessNull>().Leak();
}

IBDTableData* CQXVDataImpl::NewTableData(const char* name)
{
    return MakeRef<CLQTableData>(name, 0u).Leak();
}

IBDRecordData* CQXVDataImpl::NewRecordData(int fieldCount)
{
    return MakeRef<CLQRecordData>(fieldCount).Leak();
}

IBDRecordData* CQXVDataImpl::NewRecordDataFrom(IBDFieldList* fields, ICOByteStream* stream)
{
    if (fields == nullptr || stream == nullptr)
        return nullptr;
    // As wide as the field list from the start, so the cells behind a cut exist although nothing
    // was read into them.
    RefPtr<CLQRecordData> record = MakeRef<CLQRecordData>(fields->GetCount());
    // A record cut short keeps the cells read before the cut.
    if (record)
        (void)ReadRecord(record.Get(), fields, stream, -1);
    return record.Leak();
}

IBDFieldList* CQXVDataImpl::NewFieldList()
{
    return MakeRef<CLQFieldList>().Leak();
}

IGPDocumentSaver* CQXVDataImpl::GetDocumentSaver(ICOByteStream* output, const char* typeName)
{
    // The saver classes would accept a null stream, but here it already ends in null.
    if (output == nullptr)
        return nullptr;
    if (typeName != nullptr && StrEqualNoCase(typeName, "qrtf"))
        return MakeRef<CQRtfSaver>(output).Leak();
    // Other names, and null, get the base saver: it takes each call and leaves the stream
    // untouched, so the caller cannot tell from the result that the type was unknown.
    return MakeRef<IGPDocumentSaverImpl>(output).Leak();
}

IBDStringArray* CQXVDataImpl::ParseStringArray(const char* text, const char* pattern)
{
    // Adopt takes over the reference that came out of Leak; an ordinary RefPtr would add a second
    // one that nobody releases.
    RefPtr<IBDStringArray> array = RefPtr<IBDStringArray>::Adopt(MakeDataStringArray(nullptr));
    if (!array)
        return nullptr;
    CQDataParseString parser(array.Get(), pattern);
    parser.Parse(text);
    // The parser still holds its own reference at this point and drops it on leaving the scope,
    // which leaves the caller's.
    return array.Leak();
}

IBDValueTable* CQXVDataImpl::LoadValueTable(ICOByteStream* stream, uint8_t blankMode)
{
    // The robot is borrowed: nothing here releases it.
    CLQCsvRobot* robot = GetSharedCsvRobot();
    if (robot == nullptr)
        return nullptr;
    return ReadValueTable(stream, blankMode, robot);
}

IBDPropBag* CQXVDataImpl::LoadPropBag(ICOByteStream* stream, const char* lineEnds, int quotes, int comments,
                                      char continuation)
{
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::On);
    if (!bag)
        return nullptr;
    CLQPropBagINIRobot* robot = GetDataIniRobot(lineEnds, quotes, comments, continuation);
    // Without a robot or a stream the bag goes back empty, so null from this method means that the
    // bag itself could not be made.
    if (robot != nullptr && stream != nullptr) {
        CLQPropBagINI reader(robot);
        reader.Fill(stream, bag.Get());
    }
    return bag.Leak();
}

IBDPropBag* CQXVDataImpl::LoadPropBagText(const char* text, const char* lineEnds, int quotes, int comments,
                                          char continuation)
{
    const char* bytes = text != nullptr ? text : "";
    // The length leaves out the terminator: "a=1" makes a stream of 3 bytes, and a null text one
    // of 0.
    RefPtr<CLQByteStream> stream =
        MakeRef<CLQByteStream>(bytes, static_cast<int64_t>(std::strlen(bytes)), nullptr);
    if (!stream)
        return nullptr;
    return LoadPropBag(stream.Get(), lineEnds, quotes, comments, continuation);
}
