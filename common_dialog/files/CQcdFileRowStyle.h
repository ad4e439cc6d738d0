#pragma once

#include "GP/IGPBrushStyle.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "common_dialog/files/CQcdFileItem.h"

class IQuiControl;

// The brush style of one file row's background: the panel's file-row style, through which
// the row learns it is being painted. The background is painted before the row's cells, so
// the first time it applies a brush the file is described, unless the panel had it described
// already, and its name and icon are put in the cells (see note [rows described when first
// seen]). Counted; user-interface thread only.
class CQcdFileRowStyle final : public CLQRefCountImpl<CQcdFileRowStyle, CLQObjectImpl<IGPBrushStyle>>
{
public:
    // shared: the panel's file-row style; item: the row's file; name, icon and type: the
    // row's statics and picture. Each is held.
    CQcdFileRowStyle(IGPBrushStyle* shared, CQcdFileItem* item, IQuiControl* name, IQuiControl* icon,
                     IQuiControl* type);

    bool IsKindOf(const char* kind) override;
    bool IsTypeOf(int type) override;
    CGPBrush* GetNormalBrush() override;
    void LinkVariants(WidgetStateRecord* a, WidgetStateRecord* b) override;
    void ApplyForState(WidgetStateRecord* state, CGPBrush* brush) override;
    void ApplyDefault(CGPBrush* brush) override;

    // Describes the file unless it was, and puts its answers in the row's cells once.
    void ShowDescribed();
    bool IsShown() const { return m_shown; }

private:
    friend CLQRefCountImpl<CQcdFileRowStyle, CLQObjectImpl<IGPBrushStyle>>;
    ~CQcdFileRowStyle() = default;

    int m_count = 1;
    RefPtr<IGPBrushStyle> m_shared;
    RefPtr<CQcdFileItem> m_item;
    RefPtr<IQuiControl> m_name;
    RefPtr<IQuiControl> m_icon;
    RefPtr<IQuiControl> m_type;
    bool m_shown; // the described file's answers are in the cells
};
