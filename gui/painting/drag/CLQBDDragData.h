#pragma once

#include <cstdint>

#include "BD/IBDDragData.h"
#include "common/object/CLQDataObjectImpl.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"

// The payload of drags and clipboard transfers (see IBDDragData): each list is a
// CLQValueList held by the format bag under its key. Type name "IBDDragData", version 1,
// sub-name ""; the attribute bag is the format bag; no element iterator.
class CLQBDDragData final : public CLQDataObjectImpl<IBDDragData>
{
public:
    // Count 1, owned by the creator; kind 0, no lists; creationValue is answered by
    // GetCreationValue.
    explicit CLQBDDragData(uint32_t creationValue);
    ~CLQBDDragData() override = default;

    const char* GetTypeName() override { return "IBDDragData"; }
    IBDPropBag* GetAttributes() override { return &m_formats; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }

    uint32_t GetCreationValue() override { return m_creationValue; }
    bool IsEmpty() override;
    uint16_t GetKind() override { return m_kind; }
    void SetKind(uint16_t kind) override { m_kind = kind; }
    void AddText(const char* text, BDTextKind kind) override;
    void AddBitmap(IQXVObject* bitmap) override;
    void AddVector(IQXVObject* vector) override;
    void AddFile(const char* path) override;
    void AddCustom(const char* name, IQXVObject* object) override;
    int GetTextCount(BDTextKind kind) override;
    const char* GetText(BDTextKind kind, BDPosition* position) override;
    int GetBitmapCount() override;
    IQXVObject* GetBitmap(BDPosition* position) override;
    int GetVectorCount() override;
    IQXVObject* GetVector(BDPosition* position) override;
    int GetFileCount() override;
    const char* GetFile(BDPosition* position) override;
    int GetCustomFormatCount() override;
    const char* GetCustomFormat(BDPosition* position) override;
    int GetCustomCount(const char* name) override;
    IQXVObject* GetCustom(const char* name, BDPosition* position) override;
    IQXVObject* GetHeldObject() override { return m_held.Get(); }
    void SetHeldObject(IQXVObject* object) override;

private:
    // The list under the key, made empty when missing; null only when memory runs out.
    // made (may be null) tells whether this call made it.
    IBDValueList* FindList(const char* key, bool* made = nullptr);
    // The list of a custom format: the key is the name followed by "_".
    IBDValueList* FindCustomList(const char* name, bool* made = nullptr);
    void AppendText(const char* key, const char* text);
    void AppendObject(IBDValueList* list, IQXVObject* object);
    int CountOf(IBDValueList* list);
    const char* TextAt(const char* key, BDPosition* position);
    IQXVObject* ObjectAt(IBDValueList* list, BDPosition* position);

    uint16_t m_kind = 0;
    RefPtr<IQXVObject> m_held;               // may be null
    CLQBDPropBag m_formats{CaseFold::On, 1}; // key -> CLQValueList, one reference each
    uint32_t m_creationValue;
};
