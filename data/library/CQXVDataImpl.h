/*
 * Declares the one concrete class that callers reach through the IQXVData interface, to make or
 * load the library's data objects. GetDataFactory creates the object on first use and hands it out
 * as an interface pointer; DetachDataLibrary destroys it. Since the class has no fields, whatever
 * one call leaves behind for the next lies outside the object.
 */
#pragma once

#include <cstdint>

#include "QXV/IQXVData.h"

// The factory behind IQXVData. It keeps no state: the platform and the resource manager
// live in the library's platform holder, the robots in DataLibraryRobots and the data-access
// types in the library's registry.
class CQXVDataImpl final : public IQXVData
{
public:
    CQXVDataImpl() = default;
    // The override compiles only while the interface's destructor is virtual. DetachDataLibrary
    // needs that, because it deletes the object through an IQXVData pointer.
    ~CQXVDataImpl() override = default;
    // The process shares one factory by pointer, so copying is shut off.
    CQXVDataImpl(const CQXVDataImpl&) = delete;
    CQXVDataImpl& operator=(const CQXVDataImpl&) = delete;

    ICOPlatform* GetPlatform() override;
    void SetPlatform(ICOPlatform* platform, IGPResource* resource) override;
    // Ignores its argument: Reserved(7) gives 0 just as Reserved(0) does.
    intptr_t Reserved(intptr_t) override { return 0; }
    IBDValue* NewValue(char separator, uint32_t color, QXVValueFlag flag, uintptr_t reserved) override;
    IBDValue* NewStringValue(const char* text, QXVValueFlag flag, uint32_t initialCount) override;
    IBDValue* NewIntValue(int32_t value, QXVValueFlag flag, uint32_t initialCount) override;
    IBDValue* NewTypedValue(QXVValueFlag flag, int16_t kind, uint32_t initialCount) override;
    IBDStringArray* NewStringArray(const char* separator) override;
    IBDPropBag* NewPropBag() override;
    IBDGanttTask* NewGanttTask() override;
    IBDWorkflow* NewWorkflow() override;
    IBDDataAccess* GetDataAccess(const char* typeName) override;
    IBDTableData* NewTableData(const char* name) override;
    IBDRecordData* NewRecordData(int fieldCount) override;
    IBDRecordData* NewRecordDataFrom(IBDFieldList* fields, ICOByteStream* stream) override;
    IBDFieldList* NewFieldList() override;
    IGPDocumentSaver* GetDocumentSaver(ICOByteStream* output, const char* typeName) override;
    IBDStringArray* ParseStringArray(const char* text, const char* pattern) override;
    IBDValueTable* LoadValueTable(ICOByteStream* stream, uint8_t blankMode) override;
    IBDPropBag* LoadPropBag(ICOByteStream* stream, const char* lineEnds, int quotes, int comments,
                            char continuation) override;
    IBDPropBag* LoadPropBagText(const char* text, const char* lineEnds, int quotes, int comments,
                                char continuation) override;
};
