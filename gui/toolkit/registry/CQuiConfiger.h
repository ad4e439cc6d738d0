#pragma once

#include <string>
#include <vector>

#include "QUI/IQuiConfiger.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

// One kind's creator (none for a shared base table) and its two handler tables. A name
// added with a null handler is kept but reads as "no handler". Count 1 when made.
class CQuiConfiger final : public CLQRefCountImpl<CQuiConfiger, CLQObjectImpl<IQuiConfiger>>
{
public:
    explicit CQuiConfiger(QuiCreator creator);

    CQuiConfiger(const CQuiConfiger&) = delete;
    CQuiConfiger& operator=(const CQuiConfiger&) = delete;

    QuiCreator GetCreator() const { return m_creator; }
    // The property names, in byte order, as added.
    std::vector<std::string> GetPropertyNames() const;

    // IQuiConfiger
    using IQuiConfiger::SetProperty;
    bool IsPropertyTableEmpty() override { return m_properties.empty(); }
    bool IsMethodTableEmpty() override { return m_methods.empty(); }
    bool HasProperty(const char* name) override;
    bool HasMethod(const char* name) override;
    void AddProperty(const char* name, QuiPropertyHandler handler) override;
    void AddMethod(const char* name, QuiMethodHandler handler) override;
    int SetProperty(const char* name, IQuiControl* control, IBDValue* value, uintptr_t extra) override;
    int CallMethod(const char* name, IQuiControl* control, IBDValueList* arguments, IBDValue* result,
                   uintptr_t extra) override;

    // A handler under its name, spelled exactly as added (see note [registry names]).
    template <typename Handler> struct Named
    {
        std::string name;
        Handler handler;
    };
    // Sorted by name in byte order, so that a call by name costs a binary search.
    template <typename Handler> using Table = std::vector<Named<Handler>>;

private:
    friend class CLQRefCountImpl<CQuiConfiger, CLQObjectImpl<IQuiConfiger>>;
    ~CQuiConfiger() = default;

    CLQRefCount m_count{1};
    QuiCreator m_creator;
    Table<QuiPropertyHandler> m_properties;
    Table<QuiMethodHandler> m_methods;
};
