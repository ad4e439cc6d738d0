#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BD/IBDValueTable.h"
#include "QCD/CQcdColorPanel.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlEvent.h"
#include "common/object/RefPtr.h"
#include "common_dialog/colors/ColorModel.h"

class IGPImage;
class IQXVGui;
class IQcdEvent;

// Ids of the panel's fields: edits are heard with their id as context, the positioners and
// the recent-colour buttons with context 0 and their own ids.
inline constexpr int kQcdColorFieldH = 1101;
inline constexpr int kQcdColorFieldS = 1102;
inline constexpr int kQcdColorFieldHsp = 1103;
inline constexpr int kQcdColorFieldL = 1104;
inline constexpr int kQcdColorFieldR = 1105;
inline constexpr int kQcdColorFieldG = 1106;
inline constexpr int kQcdColorFieldB = 1107;
inline constexpr int kQcdColorRecentFirst = 1000;

// A field column: its id, its edit's name, its strip's positioner (null: none), its label
// key and its edit's width.
struct QcdColorFieldSpec
{
    int id;
    const char* edit;
    const char* positioner;
    const char* label;
    int editWidth;
};

// The panel's shared part and the handler of its controls' events. The fields' values live
// in the model; every change comes from one source and the controls are written from the
// model, the updating flag set so that the panel's own writes are not heard as typing.
class CQcdColorPanel::CQcdColorPanelImpl final : public IQuiControlEvent
{
public:
    CQcdColorPanelImpl() = default;
    ~CQcdColorPanelImpl();
    CQcdColorPanelImpl(const CQcdColorPanelImpl&) = delete;
    CQcdColorPanelImpl& operator=(const CQcdColorPanelImpl&) = delete;

    IQuiControl* Build(IQXVGui* gui, uint32_t color, bool showCancel);
    uint32_t Selected() const { return fields.selected; }
    void Remember();

    // The sources of a change. A pointer position is the offset from the picture's corner;
    // a refused value changes nothing.
    bool PointerAt(int fieldId, int x, int y);
    bool Typed(int fieldId, const char* text);
    bool RecentClicked(int index);
    // A drag that ended outside its field: the markers go back to the fields' values.
    void RestoreMarkers();

    bool OnClick(int32_t value, QuiEventRecord* record, IBDPropBag* data) override;
    bool OnDragStart(int32_t value, QuiEventRecord* record, IBDPropBag* data) override;
    bool OnDragEnd(int32_t value, QuiEventRecord* record, IBDPropBag* data) override;
    bool OnValueChanged(int32_t value, QuiEventRecord* record, IBDPropBag* data) override;

    int shares = 1;
    bool updating = false;
    IQcdEvent* event = nullptr;
    void* user = nullptr;
    RefPtr<IQuiControl> root;
    RefPtr<IBDValueTable> recentTable; // null when the recent colours could not be read
    CQcdRecentColors recent;
    QcdColorFields fields;

private:
    void ReadRecent(IQXVGui* gui);
    void WriteRecent();
    // Writes the model into the controls; the edit of skipEdit keeps what was typed.
    void Show(int skipEdit);
    void ShowMarkers();
    void ShowSwatches();
    IQuiControl* Find(const char* name);
    bool PointerEvent(int32_t value, IBDPropBag* data);
    // The number the field's edit shows; -1 for another id.
    int FieldValue(int fieldId) const;
    // Adds this as the control's handler, removed again when the panel's part goes.
    void Listen(IQuiControl* control, uintptr_t context);
    RefPtr<IQuiControl> MakeFieldColumn(IQXVGui* gui, const QcdColorFieldSpec& field, IGPImage* strip);
    RefPtr<IQuiControl> MakeSmallRow(IQXVGui* gui);

    IQXVGui* m_gui = nullptr;
    std::vector<RefPtr<IQuiControl>> m_heard;
};
