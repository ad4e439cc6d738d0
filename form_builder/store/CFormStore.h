#pragma once

#include <cstdint>
#include <string>

#include "common/object/RefPtr.h"

class IBDDataAccess;
class IBDRecordSet;
class IGPResource;
class IQXVData;

// The designer's folders and forms: records of the table "TForm" in the file database
// "form_builder.qxvdb" of the resource manager's data folder. Every record names its
// parent by id ("0" at the top level). The database is opened and its table defined on
// first use; a failed open is tried again by the next operation. A null id is the empty id.
// User-interface thread only.
class CFormStore
{
public:
    // Columns of a "TForm" record, in field order.
    enum Column : int
    {
        kColumnId = 0,
        kColumnParentId = 1,
        kColumnName = 2,
        kColumnType = 3,
        kColumnDescription = 4,
    };
    static constexpr int32_t kTypeFolder = 0;
    static constexpr int32_t kTypeForm = 1;
    static constexpr uint32_t kIdLength = 22;

    // Both borrowed; they must outlive the store. The data access is made here.
    CFormStore(IQXVData* data, IGPResource* resource);
    ~CFormStore();
    CFormStore(const CFormStore&) = delete;
    CFormStore& operator=(const CFormStore&) = delete;

    // Borrowed; null when the data library made none.
    IBDDataAccess* GetAccess() const { return m_access.Get(); }
    void EnsureOpen();
    bool IsOpen() const { return m_opened; }

    bool RemoveEntry(const char* id);
    int CountChildren(const char* parentId);
    // A new record set (one reference for the caller) of the children in index order;
    // null when no set could be made, which callers read as empty.
    IBDRecordSet* ListChildren(const char* parentId);

    // Adds a record under the parent (null or "": the top level) with a new unique id,
    // written into newId (kIdLength + 1 bytes) when the insert succeeds. Answers the data
    // access's result: 0 added, anything else nothing added.
    int AddEntry(const char* parentId, const char* name, int32_t type, const char* description, char* newId);
    // Writes the entry's name through its unique id; answers the data access's result
    // (1 replaced; anything else nothing written).
    int RenameEntry(const char* id, const char* name);

    // The stored name of the entry; false (name emptied) when no record has the id.
    bool ReadName(const char* id, std::string& name);

    // Closes the database; the store opens it again on its next use.
    void Close();

private:
    void DefineTable();
    [[nodiscard]] bool MakeUniqueId(char* buffer);

    IQXVData* m_data;        // not owned
    IGPResource* m_resource; // not owned
    RefPtr<IBDDataAccess> m_access;
    bool m_opened = false;
};

// The process's store, made on first call from the designer's data factory and resource
// manager; null when memory runs out.
CFormStore* GetFormStore();
// Closes and frees the process's store (the designer's unload work); the next GetFormStore
// makes a new one.
void CloseFormStore();
