/*
 * Builds the colour picker's controls and keeps them in step with one set of colour fields.
 * Pointer events reach PointerAt and edit changes reach Typed; both update the fields and, if
 * something changed, call Show to write the edits, markers and selected swatch again. The updating
 * flag is up during those writes, so that the edits' own reports are not taken for typing. Recent
 * colours are read from a CSV file in Build and written back when GetSelectColor is asked to
 * remember. The outer class is a thin handle on the shared implementation.
 */
#include "QCD/CQcdColorPanel.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <new>
#include <vector>

#include "BD/IBDPropBag.h"
#include "BD/IBDSerializer.h"
#include "BD/IBDValue.h"
#include "BD/IBDValueTable.h"
#include "CO/ICOByteStream.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPMostBrushStyle.h"
#include "GP/IGPPainterImage.h"
#include "GP/IGPResource.h"
#include "GP/IGPStyleFactory.h"
#include "GP/IGPWidgetSeat.h"
#include "QCD/CQcdButton.h"
#include "QCD/CQcdCaption.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiControlX.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiPicture.h"
#include "QUI/IQuiPositioner2.h"
#include "QXV/IQXVData.h"
#include "QXV/IQXVSerializer.h"
#include "common/graphics/CGPPoint.h"
#include "common/values/CLQValue.h"
#include "common_dialog/colors/CQcdColorPanelImpl.h"
#include "common_dialog/colors/ColorWidgets.h"
#include "common_dialog/entry/QcdLibrary.h"
#include "common_dialog/kit/QcdKit.h"
#include "common_dialog/kit/QcdSharedPart.h"

namespace {

constexpr char kRecentColorFile[] = "CommonDialog/recent_color.csv";
constexpr uint8_t kCsvBlankMode = 3;
constexpr int kQcdLightnessRows = 256;
// As wide as the channel strips: a picture shows at its own width.
constexpr int kQcdStripWidth = 8;

// Hue and saturation have no positioner of their own, because the "hsp" field picks both with one
// point.
constexpr QcdColorFieldSpec kHueField = {kQcdColorFieldH, "h", nullptr, "IDS_COLORPANEL_H", 45};
constexpr QcdColorFieldSpec kSaturationField = {kQcdColorFieldS, "s", nullptr, "IDS_COLORPANEL_S", 56};
constexpr QcdColorFieldSpec kLightnessField = {kQcdColorFieldL, "l", "lp", "IDS_COLORPANEL_L", 45};
constexpr QcdColorFieldSpec kChannelFields[] = {
    {kQcdColorFieldR, "r", "rp", "IDS_COLORPANEL_R", 36},
    {kQcdColorFieldG, "g", "gp", "IDS_COLORPANEL_G", 36},
    {kQcdColorFieldB, "b", "bp", "IDS_COLORPANEL_B", 36},
};
// Build pairs these with kChannelFields by index, so both lists must keep the order red, green,
// blue.
constexpr const char* kChannelStrips[] = {"r.qraw", "g.qraw", "b.qraw"};

// The lightness strip: a grey ramp from black at the top to white.
RefPtr<IGPBitmap> MakeLightnessRamp(IQXVGui* gui)
{
    IGPResource* resource = gui->GetResource();
    if (resource == nullptr)
        return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(kQcdStripWidth) * kQcdLightnessRows);
    for (int row = 0; row < kQcdLightnessRows; ++row) {
        // Without saturation the three channels are equal, so the lowest byte is enough. A grey of
        // 0x80 is then packed as 0xff808080, opaque.
        const uint32_t grey = QcdHslToColor({0, 0, row}) & 0xffu;
        std::fill_n(pixels.begin() + row * kQcdStripWidth, kQcdStripWidth,
                    0xff000000u | grey << 16 | grey << 8 | grey);
    }
    return RefPtr<IGPBitmap>::Adopt(
        resource->CreateBitmapFromPixels(kQcdStripWidth, kQcdLightnessRows, pixels.data(),
                                         static_cast<uint32_t>(pixels.size() * sizeof(uint32_t)), 32));
}

RefPtr<IQuiControl> MakeStrip(IQXVGui* gui, IGPImage* image)
{
    RefPtr<IQuiControl> picture = QcdMakePicture(gui, "", image);
    auto* face = dynamic_cast<IQuiPicture*>(picture.Get());
    // The painter is reached through two casts, and if either fails the picture is returned with
    // its default mode.
    if (auto* painter = face != nullptr ? dynamic_cast<IGPPainterImage*>(face->GetPainter()) : nullptr)
        painter->SetModeAndSlices(2, -1, 0);
    return picture;
}

std::string DecimalText(int value)
{
    // The longest 32-bit value, -2147483648, takes 11 characters and the terminator, so 16 bytes
    // hold any result.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::u16string WideText(const char* text)
{
    std::u16string wide;
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    return wide;
}

} // namespace

// CreatePanel hands out references to the tree, so the controls can outlive this object and must
// not keep it as a handler. The references in m_heard keep each control alive until it has been
// unhooked here.
CQcdColorPanel::CQcdColorPanelImpl::~CQcdColorPanelImpl()
{
    for (const RefPtr<IQuiControl>& control : m_heard)
        control->RemoveEventHandler(this);
}

// The context tells the event methods what kind of control is speaking: 0 for positioners and
// recent buttons, the field id for edits. A null control is skipped, so callers can pass a
// factory's result unchecked.
void CQcdColorPanel::CQcdColorPanelImpl::Listen(IQuiControl* control, uintptr_t context)
{
    if (control == nullptr)
        return;
    control->AddEventHandler(this, context, 2, false);
    m_heard.emplace_back(control);
}

IQuiControl* CQcdColorPanel::CQcdColorPanelImpl::Find(const char* name)
{
    // The search starts at root, so nothing is found until Build has set it.
    return root ? root->FindControl(name, nullptr, false) : nullptr;
}

void CQcdColorPanel::CQcdColorPanelImpl::ReadRecent(IQXVGui* gui)
{
    IQXVData* data = QcdDataFactory();
    IGPResource* resource = gui->GetResource();
    // Without a table Remember returns early, so the recent colours then stay as they were
    // constructed.
    if (data == nullptr)
        return;
    RefPtr<ICOByteStream> stream =
        resource != nullptr ? RefPtr<ICOByteStream>::Adopt(resource->OpenDocumentFile(kRecentColorFile, "rb"))
                            : RefPtr<ICOByteStream>();
    recentTable = RefPtr<IBDValueTable>::Adopt(data->LoadValueTable(stream.Get(), kCsvBlankMode));
    std::vector<std::string> rows;
    for (int row = 0; recentTable && row < recentTable->GetRowCount(); ++row) {
        IBDValue* value = recentTable->GetValue(row, 0);
        const char* text = value != nullptr ? value->GetString() : nullptr;
        // A row without readable text still adds an empty string, so later rows keep their index
        // and with it their swatch.
        rows.emplace_back(text != nullptr ? text : "");
    }
    recent = CQcdRecentColors(std::move(rows));
}

void CQcdColorPanel::CQcdColorPanelImpl::Remember()
{
    IQXVData* data = QcdDataFactory();
    // Checked before the list in memory is touched, so that list and the table change together or
    // not at all.
    if (!recentTable || data == nullptr)
        return;
    const uint32_t color = fields.selected;
    recent.Remember(color);
    // The table keeps eight rows once it has them: the oldest goes, the new colour is last.
    if (recentTable->GetRowCount() >= CQcdRecentColors::kSwatches)
        recentTable->RemoveRow(0);
    // With eight rows the removal leaves seven, this makes eight again, and the value goes into
    // row 7, the last.
    recentTable->AddRow();
    RefPtr<IBDValue> value = RefPtr<IBDValue>::Adopt(data->NewValue('.', color, QXVValueFlag::Clear, 0));
    recentTable->AddValue(recentTable->GetRowCount() - 1, value.Get());
    WriteRecent();
}

void CQcdColorPanel::CQcdColorPanelImpl::WriteRecent()
{
    IGPResource* resource = m_gui != nullptr ? m_gui->GetResource() : nullptr;
    IQXVSerializer* serializers = QcdSerializerFactory();
    // Both are needed before the file is opened for writing, so a missing serializer factory
    // leaves the stored colours untouched.
    if (resource == nullptr || serializers == nullptr)
        return;
    RefPtr<ICOByteStream> stream =
        RefPtr<ICOByteStream>::Adopt(resource->OpenDocumentFile(kRecentColorFile, "wb"));
    RefPtr<IBDSerializer> csv = RefPtr<IBDSerializer>::Adopt(serializers->NewCsvSerializer());
    if (stream && csv)
        csv->Write(recentTable.Get(), stream.Get(), nullptr);
}

// note [colour panel layout]
// Root (vertical, interval 8): the main row and the button row. Main row (margins 9,
// interval 3): the left column (the hue field "hsp" over the small row of the selected colour
// "sc", a filling seat, the recent buttons "r0".."r7" and the H and S fields), the L column,
// a 9-wide seat, and the R, G and B columns. A field column holds its strip's positioner,
// its label and its edit in a focuser in a border.
RefPtr<IQuiControl> CQcdColorPanel::CQcdColorPanelImpl::MakeFieldColumn(IQXVGui* gui,
                                                                        const QcdColorFieldSpec& field,
                                                                        IGPImage* strip)
{
    RefPtr<IQuiControl> column = QcdMakeBox(gui, "", 1, 2);
    if (field.positioner != nullptr) {
        RefPtr<IQuiControl> positioner =
            QcdMakePositioner(gui, field.positioner, field.id, MakeStrip(gui, strip).Get(), "position1.ico");
        if (auto* marker = dynamic_cast<IQuiPositioner2*>(positioner.Get())) {
            QcdAlign(marker->GetPositionSeat(), true, kQcdAlignEnd);
            marker->SetMarkerMode(0);
        }
        // Context 0 marks a pointer source. Which field is meant comes back as the event's value,
        // from the id given to the positioner.
        Listen(positioner.Get(), 0);
        IGPWidgetSeat* seat = QcdAddItem(column.Get(), positioner.Get());
        QcdSetHorz(seat, kQcdFixed, 16);
        QcdAlign(seat, false, kQcdAlignCentre);
        QcdAlign(seat, true, kQcdAlignCentre);
    }
    RefPtr<IQuiControl> label = QcdMakeStatic(gui, "", CQcdCaption::LoadQcdString(field.label));
    QcdAlign(QcdAddItem(column.Get(), label.Get()), true, kQcdAlignCentre);
    RefPtr<IQuiControl> edit = RefPtr<IQuiControl>::Adopt(gui->CreateEdit(field.edit, nullptr));
    // An edit is told apart by its context instead, since OnValueChanged ignores the event's
    // value. The field ids must therefore not be 0.
    Listen(edit.Get(), static_cast<uintptr_t>(field.id));
    RefPtr<IQuiControl> focuser = RefPtr<IQuiControl>::Adopt(gui->CreateFocuser(""));
    IGPWidgetSeat* editSeat = QcdWrap(focuser.Get(), edit.Get());
    QcdSetHorz(editSeat, kQcdFill);
    RefPtr<IQuiControl> border = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    if (auto* frame = dynamic_cast<IQuiBorder*>(border.Get()))
        frame->SetOptions(1, 2, 1, 2);
    IGPWidgetSeat* focuserSeat = QcdWrap(border.Get(), focuser.Get());
    QcdAlign(focuserSeat, true, kQcdAlignCentre);
    QcdSetHorz(focuserSeat, kQcdFill);
    QcdSetVert(focuserSeat, kQcdFill);
    // A seat measures what its widget measures even in the fixed mode, and an edit measures
    // its text: a strut of the field's width holds the column open and the border fills it.
    IGPWidgetSeat* borderSeat = QcdAddItem(column.Get(), border.Get());
    QcdSetHorz(borderSeat, kQcdFill);
    QcdAlign(borderSeat, true, kQcdAlignCentre);
    QcdSetHorz(QcdAddItem(column.Get(), QcdMakeBox(gui, "", 0, 0).Get()), kQcdSize, field.editWidth);
    return column;
}

RefPtr<IQuiControl> CQcdColorPanel::CQcdColorPanelImpl::MakeSmallRow(IQXVGui* gui)
{
    RefPtr<IQuiControl> row = QcdMakeBox(gui, "", 0, 3);
    // The items differ in height, so each is aligned to the bottom of the row and they stand on
    // one line. The seat is returned for callers that set more on it.
    auto addBottom = [&row](IQuiControl* control) {
        IGPWidgetSeat* seat = QcdAddItem(row.Get(), control);
        QcdAlign(seat, false, kQcdAlignEnd);
        return seat;
    };
    RefPtr<IQuiControl> selected = QcdMakeSwatch(gui, "sc", 32, 21);
    RefPtr<IQuiControl> selectedBorder = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    if (auto* frame = dynamic_cast<IQuiBorder*>(selectedBorder.Get())) {
        frame->SetOptions(1, 1, 1, 1);
        frame->SetEdges(1, 1, 1, 1);
        QcdSetBorderColor(frame, 0xfffdfdfd);
    }
    QcdWrap(selectedBorder.Get(), selected.Get());
    addBottom(selectedBorder.Get());
    // This empty box takes up the spare width and pushes the recent buttons and the two fields to
    // the right end.
    QcdSetHorz(addBottom(QcdMakeBox(gui, "", 0, 0).Get()), kQcdFill);
    for (int index = 0; index < CQcdRecentColors::kSwatches; ++index) {
        char name[16];
        std::snprintf(name, sizeof name, "r%d", index);
        RefPtr<IQuiControl> button = QcdMakeSwatchButton(gui, name, 21, 21, 0xfffdfdfd);
        if (button) {
            // OnClick gets the index back by subtraction: "r3" carries kQcdColorRecentFirst + 3
            // and leads to RecentClicked(3).
            button->SetID(kQcdColorRecentFirst + index);
            Listen(button.Get(), 0);
        }
        addBottom(button.Get());
    }
    addBottom(MakeFieldColumn(gui, kHueField, nullptr).Get());
    addBottom(MakeFieldColumn(gui, kSaturationField, nullptr).Get());
    return row;
}

IQuiControl* CQcdColorPanel::CQcdColorPanelImpl::Build(IQXVGui* gui, uint32_t color, bool showCancel)
{
    m_gui = gui;
    // The stored colours have to be read before ShowSwatches paints the buttons further down.
    ReadRecent(gui);
    RefPtr<IGPBitmap> hueField = QcdLoadBitmap(gui, "hsl_hs.qraw", false);
    RefPtr<IQuiControl> hsp = QcdMakePositioner(
        gui, "hsp", kQcdColorFieldHsp, QcdMakePicture(gui, "", hueField.Get()).Get(), "position2.ico");
    Listen(hsp.Get(), 0);
    RefPtr<IQuiControl> left = QcdMakeBox(gui, "", 1, 8);
    QcdSetMargins(left.Get(), 0, 3, 0, 3);
    QcdAddItem(left.Get(), hsp.Get());
    QcdSetHorz(QcdAddItem(left.Get(), MakeSmallRow(gui).Get()), kQcdFill);

    RefPtr<IQuiControl> main = QcdMakeBox(gui, "", 0, 3);
    QcdSetMargins(main.Get(), 9, 9, 9, 9);
    QcdAddItem(main.Get(), left.Get());
    RefPtr<IGPBitmap> ramp = MakeLightnessRamp(gui);
    QcdAddItem(main.Get(), MakeFieldColumn(gui, kLightnessField, ramp.Get()).Get());
    // An empty box measures nothing: the "size" mode makes the gap count in the row's width.
    QcdSetHorz(QcdAddItem(main.Get(), QcdMakeBox(gui, "", 0, 0).Get()), kQcdSize, 9);
    for (size_t index = 0; index < 3; ++index) {
        RefPtr<IGPBitmap> strip = QcdLoadBitmap(gui, kChannelStrips[index], false);
        QcdAddItem(main.Get(), MakeFieldColumn(gui, kChannelFields[index], strip.Get()).Get());
    }

    RefPtr<IQuiControl> buttons = QcdMakeBox(gui, "", 0, 64);
    RefPtr<IQuiControl> ok = RefPtr<IQuiControl>::Adopt(CQcdButton::CreateButton(
        gui, "CommonDialog/ok.ico", CQcdCaption::LoadQcdString("IDS_COLORPANEL_OK"), 12));
    RefPtr<IQuiControl> cancel = RefPtr<IQuiControl>::Adopt(CQcdButton::CreateButton(
        gui, "CommonDialog/cancel.ico", CQcdCaption::LoadQcdString("IDS_COLORPANEL_CANCEL"), 12));
    // These ids tell the two buttons apart when the dialog closes: 1 is the code on which
    // CQcdColorDialog takes the panel's colour.
    QcdSetCommandId(ok.Get(), 1);
    QcdSetCommandId(cancel.Get(), 2);
    QcdAddItem(buttons.Get(), ok.Get());
    IGPWidgetSeat* cancelSeat = QcdAddItem(buttons.Get(), cancel.Get());
    // Cancel is built either way. Without it being wanted, its seat alone is given another show
    // mode, as a range that starts and ends with it.
    if (!showCancel) {
        if (auto* items = dynamic_cast<IQuiBoxBase*>(buttons.Get());
            items != nullptr && cancelSeat != nullptr)
            items->SetShowModeRange(2, cancelSeat, cancelSeat);
    }

    // Find searches from root, so the whole tree has to be joined before ShowSwatches and Show
    // look controls up by name.
    root = QcdMakeBox(gui, "color_panel", 1, 8);
    QcdAddItem(root.Get(), main.Get());
    QcdAlign(QcdAddItem(root.Get(), buttons.Get()), true, kQcdAlignCentre);

    // Raised around the first fill as well, because the edits are already being listened to and
    // would report the numbers written to them.
    updating = true;
    fields.FromColor(color);
    ShowSwatches();
    Show(0);
    updating = false;
    return root.Get();
}

void CQcdColorPanel::CQcdColorPanelImpl::ShowSwatches()
{
    for (int index = 0; index < CQcdRecentColors::kSwatches; ++index) {
        char name[16];
        std::snprintf(name, sizeof name, "r%d", index);
        QcdSetSwatchColor(Find(name), recent.SwatchColor(index));
    }
}

// Writes the fields to the controls, except for the edit whose id is skipEdit, so that text being
// typed is not replaced under the caret. Typing in "r" rewrites the other five edits, while 0
// matches no field and rewrites all six.
void CQcdColorPanel::CQcdColorPanelImpl::Show(int skipEdit)
{
    // The earlier state is put back at the end and not simply cleared, so a call from Build leaves
    // the flag up until Build itself lowers it.
    const bool wasUpdating = updating;
    updating = true;
    const struct
    {
        int id;
        const char* name;
        int value;
    } edits[] = {
        {kQcdColorFieldH, "h", fields.hue},         {kQcdColorFieldS, "s", fields.saturation},
        {kQcdColorFieldL, "l", fields.lightness},   {kQcdColorFieldR, "r", fields.channels[0]},
        {kQcdColorFieldG, "g", fields.channels[1]}, {kQcdColorFieldB, "b", fields.channels[2]},
    };
    for (const auto& edit : edits) {
        if (edit.id != skipEdit)
            QcdSetText(Find(edit.name), DecimalText(edit.value).c_str());
    }
    ShowMarkers();
    QcdSetSwatchColor(Find("sc"), fields.selected);
    updating = wasUpdating;
}

void CQcdColorPanel::CQcdColorPanelImpl::ShowMarkers()
{
    // The hue field's marker moves both ways, while the strips' markers keep x at 0 and move only
    // up and down.
    QcdPlaceMarker(Find("hsp"), fields.hueMarkerX, fields.hueMarkerY, true);
    QcdPlaceMarker(Find("lp"), 0, fields.lightnessMarker, false);
    const char* strips[] = {"rp", "gp", "bp"};
    for (int index = 0; index < 3; ++index)
        QcdPlaceMarker(Find(strips[index]), 0, fields.channelMarkers[index], false);
}

void CQcdColorPanel::CQcdColorPanelImpl::RestoreMarkers()
{
    ShowMarkers();
}

// Takes a point relative to the control's own corner. The hue field reads x as hue and y as
// saturation, the strips use y alone. The result tells whether the colour changed, so false can
// also mean that the same colour was picked again.
bool CQcdColorPanel::CQcdColorPanelImpl::PointerAt(int fieldId, int x, int y)
{
    if (x < 0 || y < 0)
        return false;
    bool changed = false;
    switch (fieldId) {
    case kQcdColorFieldHsp:
        changed = fields.FromHueSaturation(x, y);
        break;
    case kQcdColorFieldL:
        changed = fields.FromLightness(y);
        break;
    case kQcdColorFieldR:
    case kQcdColorFieldG:
    case kQcdColorFieldB:
        // The ids of R, G and B must follow one another in this order: G gives 1, which is also
        // its place in fields.channels.
        changed = fields.FromChannel(static_cast<QcdColorFields::Channel>(fieldId - kQcdColorFieldR), y);
        break;
    default:
        return false;
    }
    if (changed)
        Show(0);
    return changed;
}

bool CQcdColorPanel::CQcdColorPanelImpl::Typed(int fieldId, const char* text)
{
    int value = 0;
    // Text that does not parse changes neither the fields nor the edit. The same limit is passed
    // for every field, so no narrower range for hue or a channel is applied at this point.
    if (!QcdParseFieldText(WideText(text), 65535, value))
        return false;
    bool changed = false;
    switch (fieldId) {
    case kQcdColorFieldH:
        // The number not being typed is passed along unchanged, because hue and saturation are set
        // together.
        changed = fields.FromHueSaturation(value, fields.saturation);
        break;
    case kQcdColorFieldS:
        changed = fields.FromHueSaturation(fields.hue, value);
        break;
    case kQcdColorFieldL:
        changed = fields.FromLightness(value);
        break;
    case kQcdColorFieldR:
    case kQcdColorFieldG:
    case kQcdColorFieldB:
        changed = fields.FromChannel(static_cast<QcdColorFields::Channel>(fieldId - kQcdColorFieldR), value);
        break;
    default:
        return false;
    }
    if (changed)
        Show(fieldId);
    return changed;
}

// Makes a recent colour the current one and rewrites every edit and marker. Unlike PointerAt it
// answers true even when the colour was already selected. The list itself is left alone until
// Remember runs.
bool CQcdColorPanel::CQcdColorPanelImpl::RecentClicked(int index)
{
    if (index < 0 || index >= CQcdRecentColors::kSwatches)
        return false;
    fields.FromColor(recent.SwatchColor(index));
    Show(0);
    return true;
}

bool CQcdColorPanel::CQcdColorPanelImpl::PointerEvent(int32_t value, IBDPropBag* data)
{
    CGPPoint point;
    CGPPoint origin;
    if (data == nullptr || !data->GetPoint("point", point) || !data->GetPoint("seat_origin", origin))
        return false;
    // The seat's origin is taken off to get a point within the control: a point of (130, 75) over
    // an origin of (100, 40) gives (30, 35). Left of or above the control the result is negative,
    // and PointerAt turns it down.
    return PointerAt(value, point.x - origin.x, point.y - origin.y);
}

bool CQcdColorPanel::CQcdColorPanelImpl::OnClick(int32_t value, QuiEventRecord* record, IBDPropBag* data)
{
    // Edits are registered with their field id as context, so clicks in them end here.
    if (record == nullptr || record->context != 0)
        return false;
    // Recent buttons also have context 0 and are sorted out by their id range first; other ids are
    // treated as pointer fields.
    if (value >= kQcdColorRecentFirst && value < kQcdColorRecentFirst + CQcdRecentColors::kSwatches)
        return RecentClicked(value - kQcdColorRecentFirst);
    return PointerEvent(value, data);
}

bool CQcdColorPanel::CQcdColorPanelImpl::OnDragStart(int32_t value, QuiEventRecord* record, IBDPropBag* data)
{
    // The start of a drag picks the colour under the pointer just as a click does.
    return record != nullptr && record->context == 0 && PointerEvent(value, data);
}

bool CQcdColorPanel::CQcdColorPanelImpl::OnDragEnd(int32_t value, QuiEventRecord* record, IBDPropBag* data)
{
    // The range test keeps out the recent buttons, which share context 0, and relies on the field
    // ids lying between Hsp and B. A drag that ended inside the control is left alone; one that
    // ended outside has its markers put back where the fields say.
    if (record == nullptr || record->context != 0 || value < kQcdColorFieldHsp || value > kQcdColorFieldB ||
        data == nullptr || data->GetBool("in_me"))
        return false;
    RestoreMarkers();
    return true;
}

bool CQcdColorPanel::CQcdColorPanelImpl::OnValueChanged(int32_t, QuiEventRecord* record, IBDPropBag*)
{
    // Reports caused by Show are dropped through the updating flag, and reports from controls that
    // are not edits through context 0.
    if (updating || record == nullptr || record->context == 0 || record->registrar == nullptr)
        return false;
    RefPtr<IBDValue> text =
        RefPtr<IBDValue>::Adopt(new (std::nothrow) CLQValue(nullptr, CLQValue::Flag::Clear));
    if (!text)
        return false;
    // The registrar is the edit that reported the change, and its current text is copied into the
    // value made above.
    record->registrar->GetValue(text.Get());
    // An edit also reports changes after the panel wrote it, and reading its own number back
    // as typed would round the other fields through another conversion.
    const int fieldId = static_cast<int>(record->context);
    int value = 0;
    // With R at 12, a report of "12" stops here while "128" goes on to Typed. Text that does not
    // parse goes on too, and Typed rejects it.
    if (QcdParseFieldText(WideText(text->GetString()), 65535, value) && value == FieldValue(fieldId))
        return false;
    return Typed(fieldId, text->GetString());
}

int CQcdColorPanel::CQcdColorPanelImpl::FieldValue(int fieldId) const
{
    switch (fieldId) {
    case kQcdColorFieldH:
        return fields.hue;
    case kQcdColorFieldS:
        return fields.saturation;
    case kQcdColorFieldL:
        return fields.lightness;
    case kQcdColorFieldR:
    case kQcdColorFieldG:
    case kQcdColorFieldB:
        return fields.channels[fieldId - kQcdColorFieldR];
    default:
        // An id without an edit gets a number that no typed value from 0 up can equal.
        return -1;
    }
}

// A failed allocation leaves the pointer null instead of throwing, which is why the public methods
// test it first.
CQcdColorPanel::CQcdColorPanel() : m_impl(new (std::nothrow) CQcdColorPanelImpl()) {}

// A copy takes a share in the same implementation, so both panels show one control tree and one
// selected colour.
CQcdColorPanel::CQcdColorPanel(const CQcdColorPanel& other) : m_impl(QcdTakeShare(other.m_impl)) {}

CQcdColorPanel& CQcdColorPanel::operator=(const CQcdColorPanel& other)
{
    QcdAssignShare(m_impl, other.m_impl);
    return *this;
}

CQcdColorPanel::~CQcdColorPanel()
{
    QcdDropShare(m_impl);
}

// Builds the tree on the first call and returns the same root afterwards, when colour and
// showCancel no longer have any effect. The caller owns the reference added here and has to
// release it.
IQuiControl* CQcdColorPanel::CreatePanel(IQXVGui* gui, unsigned color, bool showCancel)
{
    if (gui == nullptr || m_impl == nullptr)
        return nullptr;
    IQuiControl* root = m_impl->root ? m_impl->root.Get() : m_impl->Build(gui, color, showCancel);
    if (root != nullptr)
        root->AddRef();
    return root;
}

unsigned CQcdColorPanel::GetSelectColor(bool remember)
{
    if (m_impl == nullptr)
        return 0;
    // Each call with remember set adds a row and writes the file, even for a colour already
    // listed, so ask for it once per accepted choice.
    if (remember)
        m_impl->Remember();
    return m_impl->Selected();
}

void CQcdColorPanel::SetEvent(IQcdEvent* event, void* user)
{
    if (m_impl == nullptr)
        return;
    m_impl->event = event;
    m_impl->user = user;
}
