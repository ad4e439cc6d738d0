#pragma once

#include <cstdint>
#include <string>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/layouts/text/base/TextMeasureFrame.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/IExFocusHost.h"
#include "gui/widgets/layouters/TextLayoutRecord.h"

class CLQWidgetPlaceAgent;
class CWidgetInputEvent;
class IGPSurface;
class IGPWidgetImpl;
class IGPWidgetSeatImpl;
class IGPWindow;
class IQXVObject;
struct ArrangeContext;

// The texter as the engine of the text layouters, in-place editors and text widgets (their
// Engine): it answers their operations with its own layout, drawing and editing. The edit
// notifications are the texter's own hooks (IsInputRefused, OnContentChanged, OnCaretRect,
// OnCaretMoved), which an editing layouter overrides; OnShowCaret follows the focus.
//
// | widget operation                 | texter                                               |
// |----------------------------------|------------------------------------------------------|
// | measure, horizontal pass         | Relayout at the width (unbounded unless it wraps:    |
// |                                  | then automatic line feeds unless a scan mode is set) |
// | vertical pass, layout into       | Relayout again only for a new width or row ellipses  |
// | clear, empty                     | ResetElements                                        |
// | key, typed text, focus           | HandleKey (result 1 redraw, 2 re-arrange), HandleChar,|
// |                                  | SetFocus with the texter as focus host               |
// | pointer input, selection drags   | MouseDown, MouseDrag, MouseUp                        |
// | double click                     | MouseDownSelect                                      |
// | body drawing                     | a CExTexterDrawer called with the painter's call     |
//
// The constructor's values: the first makes the texter rich when not 0, the second is the
// prefix character. A layout without a surface (surfaces are not counted, so none is kept
// between calls) leaves the rows and the extent as they are. User-interface thread only.
class CLQWidgetTexter : public CExTexter, private IExFocusHost
{
public:
    static constexpr int32_t kUnbounded = 0x7fffffff;
    // The scan mode that breaks rows at the width.
    static constexpr int kScanAutomaticLineFeeds = 6;
    // The pointer record's detail of button input.
    static constexpr uint8_t kButtonPress = 0;
    static constexpr uint8_t kButtonDoubleClick = 2;
    static constexpr uint8_t kLeftButton = 1;

    CLQWidgetTexter() : CLQWidgetTexter(false, 0, 0) {}
    CLQWidgetTexter(bool edit, uintptr_t first, uintptr_t second);
    CLQWidgetTexter(const CLQWidgetTexter& other) : CExTexter(other) {}
    CLQWidgetTexter& operator=(const CLQWidgetTexter&) = delete;
    ~CLQWidgetTexter() override = default;

    using CExTexter::GetExtent;
    using CExTexter::GetTextOf;
    using CExTexter::HandleKey;
    using CExTexter::SetHighlight;
    using CExTexter::SetOptionBit7;

    // The text layouters' operations.
    void MeasureLayout(const TextLayoutRequest& request, int32_t* width, int32_t* height);
    void LayoutInto(const TextLayoutRequest& request, int32_t width, int32_t height);
    // Clears the re-layout bit; after a re-layout an editor's caret rectangle is sent again.
    void RefreshState(bool relayout);
    virtual void Clear() { ResetElements(); }
    // True while the texter lays itself out (a hook asking for arrangement meanwhile).
    bool IsFrozen() const { return m_frozen; }
    // The seats of the embedded widget elements, in text order.
    IGPWidgetSeatImpl* GetFirstSeat();
    IGPWidgetSeatImpl* GetNextSeat(IGPWidgetSeatImpl* seat);
    // Every embedded seat belongs to the text's arrangement.
    bool IsSeatOfContext(IGPWidgetSeatImpl* seat, ArrangeContext* context);
    virtual IQXVObject* GetOwnerControl() { return nullptr; }
    // The object the host holds colours the text only when it is a colouring object (a
    // public control colours nothing).
    CExTexterParsing* GetTextParsing() override;
    virtual void OnShowCaret(bool) {}

    // The text widgets' operations.
    void MeasureText(IGPWidgetSeatImpl* seat, const TextMeasureFrame& frame, int32_t* width, int32_t* height);
    bool LayoutHorz(IGPWidgetSeatImpl* seat, const CGPRect& rect, const TextMeasureFrame& frame,
                    int32_t* width, int32_t* height);
    void LayoutVert(IGPWidgetSeatImpl* seat, const CGPRect& rect, const TextMeasureFrame& frame);
    // content is where the widget draws the text, in the input's coordinates. A left button
    // acts on the element under the point (DispatchAction: links, attachments, section
    // markers): true when one took it; an editable texter selects on a double click: true.
    // Otherwise the agent lists the seats the text draws (its widgets' and blocks'), for
    // the widget under the point.
    bool HitElements(IGPWidgetImpl* widget, CWidgetInputEvent* event, const CGPRect& content,
                     const CGPPoint& point, CLQWidgetPlaceAgent* agent);
    void GetTextOf(std::string* out);
    void SetOptionBit7() { SetOptionBit7(true); }
    uint8_t GetOptionByte() const { return static_cast<uint8_t>(GetOptions() & 0xff); }
    // The highlight's setting is the element while on, 0 when off.
    void SetHighlight(int32_t element, bool on) { SetHighlight(on ? static_cast<int>(element) : 0); }
    void GetExtent(int32_t* width, int32_t* height);
    // The number gutter's width and whether it stands right of the text.
    void GetBulletArea(int32_t* width, bool* right);
    // The text's size in the texter's default font.
    void MeasureSample(IGPSurface* surface, const char* text, int32_t* width, int32_t* height);
    // Called back by the "body" piece: painter is the painter of the call, context its
    // PainterContext; seats (may be null) draws the seats standing in the text.
    void DrawBody(IGPSurface* surface, const CGPRect& rect, uint8_t vertical, uint8_t horizontal,
                  IQXVObject* painter, uintptr_t context, CLQWidgetPlaceAgent* seats);

    // The edit widgets' operations.
    bool HandleKey(uint32_t code, uint32_t flags, bool readOnly, int* report);
    void SetText(const char* text) { AppendText(text, 0); }
    void Empty() { ResetElements(); }
    void OnFocus(bool focused, IGPWindow* window);
    // The texter keeps no window.
    void AttachWindow(IGPWindow*) {}
    // A button press places the caret, a double click selects.
    bool PointerInput(IGPWindow* window, const CGPPoint& point, CWidgetInputEvent* event, bool* redraw);
    // step "start" presses, "move" drags and "end" releases.
    void SelectionDrag(const char* step, const CGPPoint& start, const CGPPoint& current, bool* redraw);

private:
    // IExFocusHost: the texter takes the focus its widget gains.
    bool OnFocusGained() override { return true; }
    void OnFocusLost() override {}

    // Lays out at the width and height limit; answers the extent. Without a surface nothing
    // is laid out and the present extent is answered. With the frame's place agent the seats
    // standing in the text are measured and listed in it.
    void LayOut(IGPSurface* surface, IGPPainter* painter, int32_t width, uint32_t height, int32_t* outWidth,
                int32_t* outHeight, const TextMeasureFrame* frame = nullptr);
    // Puts the seats the text draws (widgets' and blocks') in the agent, in text order.
    void ListDrawnSeats(CLQWidgetPlaceAgent* agent);
    // After a pass of the axis (0 horizontal): each seat of the frame's agent (those the
    // text drew when the layout listed none) is arranged at its place and runs its pass.
    void ArrangeSeats(const TextMeasureFrame& frame, uint8_t axis);
    int32_t WidthOf(const CGPRect& rect, const TextMeasureFrame& frame);
    // Where the text's top-left corner stands in the content rectangle.
    CGPPoint TextOrigin(IGPWidgetImpl* widget, const CGPRect& content);

    int32_t m_laidOutWidth = -1;
    bool m_frozen = false;
    // The last layout placed seats: only then do input and the passes walk the text for
    // them (a long text without any is not walked at every pointer move).
    bool m_placesSeats = false;
};
