#pragma once

#include "QUI/IQuiConfiger.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/values/CLQBDPropBag.h"

// One kind's creator (none for a shared base table) and its two handler tables. Handler
// addresses are kept as 64-bit numbers, so 0 reads as "no handler". Count 1 when made.
class CQuiConfiger final : public CLQRefCountImpl<CQuiConfiger, CLQObjectImpl<IQuiConfiger>>
{
public:
    explicit CQuiConfiger(QuiCreator creator);

    CQuiConfiger(const CQuiConfiger&) = delete;
    CQuiConfiger& operator=(const CQuiConfiger&) = delete;

    QuiCreator GetCreator() const { return m_creator; }

    // IQuiConfiger
    using IQuiConfiger::SetProperty;
    bool IsPropertyTableEmpty() override { return m_properties.GetCount() == 0; }
    bool IsMethodTableEmpty() override { return m_methods.GetCount() == 0; }
    bool HasProperty(const char* name) override;
    bool HasMethod(const char* name) override;
    void AddProperty(const char* name, QuiPropertyHandler handler) override;
    void AddMethod(const char* name, QuiMethodHandler handler) override;
    int SetProperty(const char* name, IQuiControl* control, IBDValue* value, uintptr_t extra) override;
    int CallMethod(const char* name, IQuiControl* control, IBDValueList* arguments, IBDValue* result,
                   uintptr_t extra) override;

private:
    friend class CLQRefCountImpl<CQuiConfiger, CLQObjectImpl<IQuiConfiger>>;
    ~CQuiConfiger() = default;

    CLQRefCount m_count{1};
    QuiCreator m_creator;
    CLQBDPropBag m_properties{CaseFold::Off};
    CLQBDPropBag m_methods{CaseFold::Off};
};
