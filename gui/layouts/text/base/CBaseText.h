#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <string>

#include "BD/IBDPropBag.h"
#include "BD/IBDValue.h"
#include "GP/IGPPainterProvider.h"
#include "GP/IGPStyleSheetStack.h"
#include "GP/IGPSurface.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "common/graphics/GPCoord.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/RefPtr.h"
#include "common/tables/CLQStringArray.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/layouts/text/base/TextMeasureFrame.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/external/CLQWidgetPlaceAgent.h"
#include "gui/widgets/painters/CGPPainterManager.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/styles/CGPStyleSheet.h"

// The base of every widget that shows text. It keeps no text: the subclass answers the
// rich-text engine (GetTexter), which holds, measures, lays out, draws and hit-tests the
// text, and the base ties the engine to the widget's life. Engine offers:
//   void MeasureText(IGPWidgetSeatImpl*, const TextMeasureFrame&, int32_t* w, int32_t* h)
//   bool LayoutHorz(IGPWidgetSeatImpl*, const CGPRect&, const TextMeasureFrame&, int32_t* w, int32_t* h)
//        (true when it reports a measured size)
//   void LayoutVert(IGPWidgetSeatImpl*, const CGPRect&, const TextMeasureFrame&)
//        (both passes arrange the seats standing in the text through the frame's agent)
//   bool HitElements(IGPWidgetImpl*, CWidgetInputEvent*, const CGPRect& content, const CGPPoint& point,
//                    CLQWidgetPlaceAgent*)  (content: where the text is drawn; true when an
//                    element takes the input; else the agent lists the seats standing in the
//                    text, for the widget under the point)
//   void GetTextOf(std::string*), void AppendText(const char*, bool), void ResetElements()
//   void SetOptionBit7(), bool IsSingleLine(), void SetSingleLine(bool), uint8_t GetOptionByte()
//   void SetHighlight(int32_t element, bool on), void SetHighlightText(const char*)
//   void GetExtent(int32_t* w, int32_t* h), void GetBulletArea(int32_t* width, bool* right)
//   void MeasureSample(IGPSurface*, const char*, int32_t* w, int32_t* h)  (in the default font)
//   void DrawBody(IGPSurface*, const CGPRect&, uint8_t vertical, uint8_t horizontal,
//                 IQXVObject* painter, uintptr_t context, CLQWidgetPlaceAgent* seats)
//                 (the "body" piece's call back; seats draws the embedded seats)
// Counted as the widget base; user-interface thread only.
template <typename Engine> class CBaseText : public CLQWidgetRect, public CGPPainterManager
{
public:
    using EngineType = Engine;

    // Slot operations of the text bases.
    virtual void GetText(std::string* out)
    {
        if (out != nullptr)
            GetTexter()->GetTextOf(out);
    }
    virtual void SetText(const char*) {}
    virtual bool GetWrapMode() { return false; }
    virtual Engine* GetTexter() = 0;
    virtual uint8_t GetEngineFlag() { return GetTexter()->GetOptionByte(); }
    virtual IGPWidgetImpl* GetPlaceHost() { return nullptr; }
    virtual void AfterDrawText(IGPSurface*, const CGPRect*, WidgetDrawContext*) {}

    // IQXVObject
    void SaveProperties(IBDPropBag* properties) override
    {
        CLQWidgetRect::SaveProperties(properties);
        if (properties == nullptr)
            return;
        std::string text;
        GetText(&text);
        properties->SetString("text", text.c_str(), BDSetMode::Replace);
    }

    // IGPWidgetImpl
    CLQPainterManager* GetPainterManager() override { return this; }
    // A text widget is empty while it holds no text: an empty tip watching it shows its tip.
    bool IsSeatListEmpty() override
    {
        std::string text;
        GetText(&text);
        return text.empty();
    }

    // The value exchange, flag 0 only: the text goes out as the value's text, and comes in
    // through SetText.
    void ReportState(uint32_t flag, IBDValue* value) override
    {
        if (flag != 0 || value == nullptr)
            return;
        std::string text;
        GetText(&text);
        value->SetString(text.c_str());
    }
    void AcceptState(uint32_t flag, IBDValue* value) override
    {
        if (flag == 0 && value != nullptr)
            SetText(value->GetString());
    }

    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override
    {
        int32_t w = 0;
        int32_t h = 0;
        CLQWidgetPlaceAgent agent;
        TextMeasureFrame frame = MakeFrame(context, &agent);
        StyledFont styled(this, context != nullptr ? context->state : nullptr);
        GetTexter()->MeasureText(GetSeat(false), frame, &w, &h);
        if (width != nullptr)
            *width = w;
        if (height != nullptr)
            *height = h;
        return true;
    }

    // Without a surface the engine has nothing to measure against and answers its last
    // extent (nothing before a first layout). A size kept from such a measure, taken for a
    // widget not yet in a window, would seat its text short once it is in one.
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override
    {
        const bool unmeasured = HasNoCachedSize();
        CLQWidgetRect::MeasureSize(context, width, height);
        const bool hasSurface =
            (context != nullptr && context->surface != nullptr) || GetSurface() != nullptr;
        if (unmeasured && !hasSurface)
            SetCachedSize(-1, -1, false);
    }

    int32_t OnHorzArrange(const CGPRect* rect, ArrangeContext* context, ArrangeContext*) override
    {
        if (rect == nullptr)
            return 0;
        CLQWidgetPlaceAgent agent;
        TextMeasureFrame frame = MakeFrame(context, &agent);
        StyledFont styled(this, context != nullptr ? context->state : nullptr);
        int32_t w = 0;
        int32_t h = 0;
        const int64_t measured = HasNoCachedSize() ? -1 : CachedWidth() - MarginSpan(0);
        // The pass hands the content rectangle, but the cache holds the whole widget as
        // measuring keeps it: without the margins a later measure would seat the text short.
        if (GetTexter()->LayoutHorz(GetSeat(false), *rect, frame, &w, &h))
            SetCachedSize(AddCoord(KeptWidth(rect->Width(), w, measured), MarginSpan(0)),
                          AddCoord(h, MarginSpan(1)), false);
        return 0;
    }

    int32_t OnVertArrange(const CGPRect* rect, ArrangeContext* context, ArrangeContext*) override
    {
        if (rect == nullptr)
            return 0;
        CLQWidgetPlaceAgent agent;
        TextMeasureFrame frame = MakeFrame(context, &agent);
        StyledFont styled(this, context != nullptr ? context->state : nullptr);
        GetTexter()->LayoutVert(GetSeat(false), *rect, frame);
        return 0;
    }

    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override
    {
        if (point == nullptr || event == nullptr)
            return false;
        event->currentWidget = this;
        CLQWidgetPlaceAgent agent;
        // Held: an element's action calls out of the widget.
        RefPtr<IGPWidgetImpl> protector(this);
        CGPRect content = event->rect;
        ApplyMargins(&content);
        if (GetTexter()->HitElements(this, event, content, *point, &agent)) {
            (void)RequestArrange();
            return true;
        }
        // The hit test moves the event's place to the seat it hits; it is put back after.
        const CGPPoint origin = event->origin;
        const CGPRect place = event->rect;
        IGPWidgetImpl* under = agent.FindWidgetAt(point, false, event);
        const bool taken = under != nullptr && GiveMouseTo(under, point, captureSlot, event);
        event->origin = origin;
        event->rect = place;
        return taken;
    }

    void OnStateChanged(uint32_t code, uint32_t, uint32_t current) override
    {
        if (code < 32) {
            const uint32_t bit = 1u << code;
            m_seatState = current != 0 ? (m_seatState | bit) : (m_seatState & ~bit);
        }
        (void)RequestArrange();
    }

    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override
    {
        if (context == nullptr || rect == nullptr || TakeContentMode(context))
            return false;
        DrawText(surface, *rect, context);
        return true;
    }

    // The size-change notifications: unless told otherwise for a single-line engine, the
    // engine lays out again.
    void OnSizeChanged(bool force)
    {
        if (force || !GetTexter()->IsSingleLine())
            GetTexter()->SetOptionBit7();
    }

    // Forwarders to the engine.
    void SetHighlight(int32_t element, bool on) { GetTexter()->SetHighlight(element, on); }
    void SetHighlightText(const char* text) { GetTexter()->SetHighlightText(text); }
    void SetSingleLine(bool singleLine) { GetTexter()->SetSingleLine(singleLine); }
    // The engine's settings of two values and of one: the row limit (0 none) with the "..."
    // of its last row, the option nibble (with atCaret, a rich engine's nibble is the
    // paragraph's at the caret) and whether line ends show a mark.
    int32_t GetMaxRows(bool* showEllipsis) { return GetTexter()->GetMaxRows(showEllipsis); }
    void SetMaxRows(int32_t rows, bool showEllipsis) { GetTexter()->SetMaxRows(rows, showEllipsis); }
    int32_t GetOptionNibble(bool atCaret) { return GetTexter()->GetOptionNibble(atCaret); }
    void SetOptionNibble(int32_t nibble, bool atCaret) { GetTexter()->SetOptionNibble(nibble, atCaret); }
    bool GetShowReturnMarks() { return GetTexter()->GetShowReturnMarks(); }
    void SetShowReturnMarks(bool show) { GetTexter()->SetShowReturnMarks(show); }

    // The font the text is measured in (the engine's default font): a painter preparing the
    // widget, as the calendar's does for its days, colours the text through it. Null for an
    // engine without one.
    CGPFont* GetFont() override
    {
        if constexpr (requires(Engine * engine) { engine->GetDefaultFont(); })
            return GetTexter()->GetDefaultFont();
        else
            return nullptr;
    }
    // The text's lines, one item each ("\n" or "\r\n" ends an item), made again at each call.
    // The array is the widget's, valid until the next call; null when memory runs out.
    IBDStringArray* GetStringArray() override
    {
        if (!m_lines)
            m_lines = RefPtr<CLQStringArray>::Adopt(new (std::nothrow) CLQStringArray(
                CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Sensitive, nullptr, nullptr));
        if (!m_lines)
            return nullptr;
        m_lines->RemoveAll();
        std::string text;
        GetText(&text);
        size_t start = 0;
        for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
            const size_t length = end > start && text[end - 1] == '\r' ? end - 1 - start : end - start;
            (void)m_lines->Add(text.substr(start, length).c_str());
            start = end + 1;
        }
        (void)m_lines->Add(text.c_str() + start);
        return m_lines.Get();
    }

    uint32_t GetSeatState() const { return m_seatState; }
    // The widget's own styles: its font style gives the engine's default font the variant of
    // the state the text is measured and drawn in (the public text control sets it).
    CGPStyleSheet& GetStyleSheet() { return m_styleSheet; }

protected:
    explicit CBaseText(uint32_t initialCount) : CLQWidgetRect(initialCount) {}
    CBaseText(CBaseText& source, uint32_t initialCount)
        : CLQWidgetRect(source, initialCount), CGPPainterManager(source), m_seatState(source.m_seatState),
          m_styleSheet(source.m_styleSheet)
    {
    }

    // The frame of a measure or pass: scales 1.0, no limits, the painter, the context's
    // surface (else the window's), the place agent with the context, and the text's corner
    // inside the margins.
    TextMeasureFrame MakeFrame(ArrangeContext* context, CLQWidgetPlaceAgent* agent)
    {
        TextMeasureFrame frame;
        frame.wrap = GetWrapMode();
        frame.painter = GetPainter(0, nullptr);
        frame.surface = context != nullptr && context->surface != nullptr ? context->surface : GetSurface();
        frame.placeAgent = agent;
        frame.context = context;
        int8_t margins[4];
        GetMargins(margins);
        frame.originX = margins[0];
        frame.originY = margins[1];
        return frame;
    }

private:
    // While it lives, the engine's default font takes the variants the window's stacked font
    // styles and the widget's own font style give the state (the own style on top); the
    // font the text keeps comes back when it ends. Nothing happens
    // without an own font style, or for an engine without a default font.
    class StyledFont
    {
    public:
        StyledFont(CBaseText* widget, WidgetStateRecord* state)
        {
            if constexpr (requires(Engine * engine) { engine->GetDefaultFont(); }) {
                IGPFontStyle* own = widget->m_styleSheet.GetFontStyle();
                m_font = own != nullptr ? widget->GetTexter()->GetDefaultFont() : nullptr;
                if (m_font == nullptr)
                    return;
                // Merging fills gaps only: the styles go into an empty font first, the
                // text's own font fills what they leave.
                CGPFont styled;
                WidgetStateRecord none;
                WidgetStateRecord* shown = state != nullptr ? state : &none;
                if (shown->styleSheets != nullptr)
                    shown->styleSheets->ApplyFontStyles(shown, &styled, own);
                else {
                    own->ApplyForState(shown, &styled);
                    own->ApplyDefault(&styled);
                }
                m_font->MergeInto(&styled);
                m_kept.CopyFrom(m_font);
                m_font->CopyFrom(&styled);
            }
        }
        StyledFont(const StyledFont&) = delete;
        StyledFont& operator=(const StyledFont&) = delete;
        ~StyledFont()
        {
            if (m_font != nullptr)
                m_font->CopyFrom(&m_kept);
        }

    private:
        CGPFont* m_font = nullptr; // the engine's, borrowed
        CGPFont m_kept;
    };

    // The object the painter's "body" mark calls to draw the text.
    class TextDrawer final : public CLQObjectImpl<IQXVObject>
    {
    public:
        TextDrawer(Engine* engine, IGPSurface* surface, const CGPRect& rect, uint8_t vertical,
                   uint8_t horizontal, CLQWidgetPlaceAgent* seats)
            : m_engine(engine), m_surface(surface), m_rect(rect), m_vertical(vertical),
              m_horizontal(horizontal), m_seats(seats)
        {
        }
        // Lives on the drawing stack for the draw.
        void AddRef() override {}
        int Release() override { return 1; }
        // extra is the calling painter, word its PainterContext.
        int Call(const char*, IBDValueList*, IBDValue*, IQXVObject* extra, uintptr_t word) override
        {
            m_engine->DrawBody(m_surface, m_rect, m_vertical, m_horizontal, extra, word, m_seats);
            return kCallDone;
        }

    private:
        Engine* m_engine;
        IGPSurface* m_surface;
        CGPRect m_rect;
        uint8_t m_vertical;
        uint8_t m_horizontal;
        CLQWidgetPlaceAgent* m_seats;
    };

    // The drawer scales the fonts by the percent: the smaller visible percent set, an axis
    // left to its parent (255) not counted and 100 when neither is set. Sent as it stood,
    // an unset pair would draw every text at 255 percent.
    int32_t FontPercent()
    {
        int32_t percent = 255;
        for (uint8_t axis = 0; axis < 2; ++axis)
            percent = std::min<int32_t>(percent, GetVisiblePercent(axis));
        return percent == 255 ? 100 : percent;
    }

    // The width the size cache keeps after a horizontal pass that laid the text out in room
    // wide and found it used wide; measured: the width measured before the pass, -1 without
    // one. Room beyond the measured width is the parent's: a measure after the pass that
    // answered it would make a parent that fills its seat (a table whose columns share the
    // width) answer the width it was arranged at. Given less room, the text keeps the width
    // it was laid out in, which goes with the height of its wrapped rows.
    static int64_t KeptWidth(int32_t room, int32_t used, int64_t measured)
    {
        if (measured >= 0 && room >= measured)
            return std::max<int64_t>(measured, used);
        return std::max(room, used);
    }

    // The two margins across an axis (0 horizontal).
    int64_t MarginSpan(int axis)
    {
        int8_t margins[4];
        GetMargins(margins);
        return int64_t{margins[axis]} + margins[axis + 2];
    }

    static double ScaleOf(int32_t length, int32_t cached)
    {
        if (cached <= 0)
            return 1.0;
        return std::clamp(static_cast<double>(length) / cached, 0.0, 2.55);
    }

    // See the drawing steps: clip when the text overflows, the "body" bag, the painter.
    void DrawText(IGPSurface* surface, const CGPRect& rect, WidgetDrawContext* context)
    {
        const CGPRect savedRect = context->rect;
        const CGPRect savedSeat = context->seatRect;
        CGPRect content = rect;
        ApplyMargins(&content);
        Engine* engine = GetTexter();
        int32_t extent[2] = {0, 0};
        engine->GetExtent(&extent[0], &extent[1]);
        GPClipToken* clip = nullptr;
        if (surface != nullptr && (extent[0] > content.Width() || extent[1] > content.Height())) {
            CGPRect clipRect = content;
            int32_t bullet = 0;
            bool right = false;
            engine->GetBulletArea(&bullet, &right);
            if (bullet > 0) {
                if (right)
                    clipRect.right =
                        static_cast<int32_t>(std::min<int64_t>(int64_t{clipRect.right} + bullet, INT_MAX));
                else
                    clipRect.left =
                        static_cast<int32_t>(std::max<int64_t>(int64_t{clipRect.left} - bullet, INT_MIN));
            }
            CGPRectList region(clipRect);
            clip = surface->BeginClipRegion(&region, true);
        }
        IGPWidgetSeatImpl* seat = GetSeat(false);
        const uint8_t vertical = seat != nullptr ? seat->GetAlign(false) : 0;
        const uint8_t horizontal = seat != nullptr ? seat->GetAlign(true) : 0;
        {
            // The seats standing in the text are drawn where the text puts them, and stay
            // there for input: their places are kept from the widget's corner.
            CLQWidgetPlaceAgent seats;
            seats.SetRect(rect);
            seats.SetDrawContext(context);
            StyledFont styled(this, &context->state);
            TextDrawer drawer(engine, surface, content, vertical, horizontal, &seats);
            CLQBDPropBag bag(CaseFold::Off);
            bag.SetString("n", "body", BDSetMode::Replace);
            bag.SetObject("o", &drawer);
            const int32_t percent = FontPercent();
            bag.SetInt("percent", &percent);
            const double scaleX = ScaleOf(content.Width(), AddCoord(CachedWidth(), -MarginSpan(0)));
            const double scaleY = ScaleOf(content.Height(), AddCoord(CachedHeight(), -MarginSpan(1)));
            bag.SetDouble("scale_x", &scaleX);
            bag.SetDouble("scale_y", &scaleY);
            DrawWithPainter(surface, this, &content, &context->state, nullptr, &bag);
        }
        AfterDrawText(surface, &content, context);
        if (clip != nullptr)
            surface->EndClip(clip);
        context->rect = savedRect;
        context->seatRect = savedSeat;
    }

    // The seat-state bits, one per state code below 32.
    uint32_t m_seatState = 0;
    CGPStyleSheet m_styleSheet;
    RefPtr<CLQStringArray> m_lines; // made on the first GetStringArray; not copied
};
