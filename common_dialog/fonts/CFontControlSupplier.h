#pragma once

#include "QUI/IQuiControlSupplier.h"

class IQXVGui;
class IQuiControl;

// Makes the face list's item controls when the list shows them: the face name in the font
// item face, from the placeholder's bag ("n" name, "s" size, "b" bold). Counted, made with
// one reference. User-interface thread only.
class CFontControlSupplier final : public IQuiControlSupplier
{
public:
    explicit CFontControlSupplier(IQXVGui* gui);
    CFontControlSupplier(const CFontControlSupplier&) = delete;
    CFontControlSupplier& operator=(const CFontControlSupplier&) = delete;

    void AddRef() override { ++m_references; }
    int Release() override;

    IQuiControl* CreateControl(IQuiControl* item) override;
    void UpdateControl(IQuiControl* item, IQuiControl* control) override;
    bool MeasureItem(IQuiControl*, int32_t*, int32_t*) override { return false; }

private:
    ~CFontControlSupplier() = default;

    int m_references = 1;
    IQXVGui* m_gui; // the process's toolkit object
};

// The face both boxes show their items in: a button around a decorated border around the
// content; one reference for the caller.
IQuiControl* QcdMakeFontItemFace(IQXVGui* gui, IQuiControl* content);
