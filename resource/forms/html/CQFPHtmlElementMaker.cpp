#include "resource/forms/html/CQFPHtmlElementMaker.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "BD/IBDHtmlListener.h"
#include "BD/IBDPropBag.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPClickedFontStyle.h"
#include "GP/IGPMapArea.h"
#include "GP/IGPMapManager.h"
#include "GP/IGPPainterBackground.h"
#include "GP/IGPResource.h"
#include "GP/IGPShapeLimner.h"
#include "GP/IGPSimpleFontStyle.h"
#include "GP/IGPStyleFactory.h"
#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiAnchoret.h"
#include "QUI/IQuiAutonomy.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBox.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiBulletList.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiFocuser.h"
#include "QUI/IQuiHyperLink.h"
#include "QUI/IQuiPicture.h"
#include "QUI/IQuiRichBox.h"
#include "QUI/IQuiShape.h"
#include "QUI/IQuiStyleSheet.h"
#include "QUI/IQuiTextBase.h"
#include "QUI/IQuiWindow.h"
#include "QUI/IQuiWordbox.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "resource/forms/html/CGPMapNamed.h"
#include "resource/forms/html/CQFPHtmlSemantic.h"

QXV_DEBUG_CHANNEL("forms")

namespace {

constexpr uint8_t kLineBreakAnchoret = 4;
constexpr uint8_t kMapAnchoret = 5;
constexpr uint8_t kHiddenAnchoret = 6;
constexpr uint8_t kEndAnchoret = 1;
constexpr uint8_t kUnorderedBullet = 2;
constexpr uint8_t kOrderedBullet = 4;
constexpr uint8_t kFormSectionOption = 4;
constexpr uint32_t kLinkColour = 0xffe90000;
constexpr uint32_t kClickedLinkColour = 0xff000080;
constexpr uint32_t kBlockColour = 0xff0000e9;
constexpr uint8_t kCodeSize = 18;
constexpr char kItalicFace[] = "SimSu";
// The entry of a hyper link's user bag that keeps the image map of its picture.
constexpr char kImageMapEntry[] = "usemap";
// The grey face of buttons, inline frames and quotes, and the light end of a button's shading.
constexpr uint32_t kFaceColour = 0xffc6c7c6;
constexpr uint32_t kLightFaceColour = 0xffe4e4e4;
constexpr uint32_t kSolidKind = 1;
constexpr uint32_t kGradientKind = 2;
constexpr uint32_t kTopToBottom = 1;
// Seat size modes: a fixed length, and filling what the owner gives.
constexpr uint8_t kFixedSize = 1;
constexpr uint8_t kFillSize = 7;
constexpr int32_t kEditBorderWidth = 64;
constexpr int32_t kInlineFrameWidth = 320;
constexpr int32_t kInlineFrameHeight = 240;
// A rule is a bar of this size and colour, measured from its drawing.
constexpr int32_t kRuleWidth = 360;
constexpr int32_t kRuleHeight = 5;
constexpr uint32_t kRuleColour = 0xff000080;
// h1 to h6 against the default font's size, in hundredths.
constexpr int kHeadingPercent[] = {200, 150, 117, 100, 83, 67};

const char* HtmlAttribute(IBDPropBag* attributes, const char* name)
{
    const char* text = attributes != nullptr ? attributes->GetString(name) : nullptr;
    return text != nullptr ? text : "";
}

// Decorations (border, background) hold their control as buddies, the other wrappers
// through the wrapper interface.
void WrapHtmlControl(IQuiControl* wrapper, IQuiControl* inner)
{
    if (auto* buddy = dynamic_cast<IQuiBuddy*>(wrapper))
        buddy->SetControl(inner);
    else if (auto* holder = dynamic_cast<IQuiControlY*>(wrapper))
        holder->SetControl(inner);
}

IQuiControl* WrappedHtmlControl(IQuiControl* wrapper)
{
    if (auto* buddy = dynamic_cast<IQuiBuddy*>(wrapper))
        return buddy->GetControl();
    auto* holder = dynamic_cast<IQuiControlY*>(wrapper);
    return holder != nullptr ? holder->GetControl() : nullptr;
}

// The size mode and value of one axis of the seat that holds the control; nothing for a
// control that no layout holds yet.
void SetSeatMode(IQuiControl* control, bool horizontal, uint8_t mode, int32_t value)
{
    auto* seat = control != nullptr ? dynamic_cast<IGPWidgetPlacer*>(control->GetSeat()) : nullptr;
    if (seat == nullptr)
        return;
    if (horizontal)
        seat->SetHorzMode(mode, value);
    else
        seat->SetVertMode(mode, value);
}

void SetSeatModes(IQuiControl* control, uint8_t mode, int32_t width, int32_t height)
{
    SetSeatMode(control, true, mode, width);
    SetSeatMode(control, false, mode, height);
}

// The brush of a background's painter, made as a simple brush style's when the painter has
// none; null for another control or painter.
CGPBrush* BackgroundBrush(IQuiControl* control)
{
    auto* background = dynamic_cast<IQuiBackground*>(control);
    auto* painter =
        background != nullptr ? dynamic_cast<IGPPainterBackground*>(background->GetPainter()) : nullptr;
    return painter != nullptr ? painter->GetNormalBrush() : nullptr;
}

void SetBackgroundColour(IQuiControl* control, uint32_t colour)
{
    if (CGPBrush* brush = BackgroundBrush(control)) {
        brush->SetKind(kSolidKind);
        brush->SetColor(colour);
    }
}

// The sheet takes its own reference to the style.
void SetSheetFontStyle(IQuiControl* control, IGPFontStyle* style)
{
    auto* sheet = dynamic_cast<IQuiStyleSheet*>(control);
    IGPStyleSheet* styles = sheet != nullptr ? sheet->GetStyleSheet() : nullptr;
    if (styles != nullptr && style != nullptr)
        styles->SetFontStyle(style);
}

// A simple font style from the toolkit's style factory, its font there to fill; null
// without a factory or a font.
RefPtr<IGPSimpleFontStyle> NewSimpleFontStyle(IQXVGui* gui)
{
    IGPStyleFactory* factory = gui->GetStyleFactory();
    RefPtr<IGPSimpleFontStyle> style =
        RefPtr<IGPSimpleFontStyle>::Adopt(factory != nullptr ? factory->CreateSimpleFontStyle() : nullptr);
    if (!style || style->GetFont() == nullptr)
        return RefPtr<IGPSimpleFontStyle>();
    return style;
}

// Truncated to whole points and held to what the font's size byte can say.
uint8_t ScaledSize(int size, int percent)
{
    const int scaled = size * percent / 100;
    return static_cast<uint8_t>(scaled < 1 ? 1 : scaled > 255 ? 255 : scaled);
}

// The font an element's simple style sets, as the element table gives it; the headings
// scale the default size.
void SetElementFont(int32_t element, CGPFont* font, int defaultSize)
{
    using namespace HtmlElement;
    switch (element) {
    case kB:
    case kStrong:
        font->SetBold(true);
        break;
    case kEm:
    case kI:
        font->SetFace(kItalicFace);
        font->SetItalic(true);
        break;
    case kDel:
    case kS:
        font->SetStrikeOut(1);
        break;
    case kIns:
    case kU:
        font->SetUnderline(1);
        break;
    case kCode:
        font->SetAequilate(true);
        font->SetSize(kCodeSize);
        break;
    default:
        if (element >= kH1 && element <= kH6) {
            const int level = element - kH1;
            font->SetBold(level < 4);
            font->SetSize(ScaledSize(defaultSize, kHeadingPercent[level]));
        }
        break;
    }
}

// An area's "coords" as left, top, right and bottom: exactly four integers separated by
// commas or blanks, each held to 32 bits. Anything else (a circle's three numbers, a
// polygon's many, a word) makes no rectangle.
bool ParseAreaRect(const char* coords, CGPRect& rect)
{
    int64_t values[4] = {};
    int count = 0;
    const char* at = coords;
    for (;;) {
        while (*at == ',' || *at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')
            ++at;
        if (*at == '\0')
            break;
        const bool negative = *at == '-';
        if (*at == '-' || *at == '+')
            ++at;
        if (*at < '0' || *at > '9' || count == 4)
            return false;
        int64_t magnitude = 0;
        for (; *at >= '0' && *at <= '9'; ++at)
            magnitude = std::min<int64_t>(magnitude * 10 + (*at - '0'), int64_t{INT32_MAX} + 1);
        values[count++] = std::clamp<int64_t>(negative ? -magnitude : magnitude, INT32_MIN, INT32_MAX);
    }
    if (count != 4)
        return false;
    rect = CGPRect(static_cast<int32_t>(values[0]), static_cast<int32_t>(values[1]),
                   static_cast<int32_t>(values[2]), static_cast<int32_t>(values[3]));
    return true;
}

} // namespace

CQFPHtmlElementMaker::CQFPHtmlElementMaker(IQuiWindow* window, IQXVGui* gui, IQXVObject* listener)
    : m_window(window), m_gui(gui)
{
    // A cross-cast: the caller's class joins the two interfaces, in the caller's library.
    if (auto* heard = dynamic_cast<IBDHtmlListener*>(listener)) {
        m_listenerObject = RefPtr<IQXVObject>(listener);
        m_listener = heard;
    }
}

void CQFPHtmlElementMaker::Report(const char* text, int32_t kind)
{
    if (m_listener != nullptr)
        m_listener->OnReference(text, kind);
}

IGPWidgetSeat* CQFPHtmlElementMaker::Place(IQuiControl* container, IQuiControl* control)
{
    RefPtr<CLQValueList> arguments = MakeRef<CLQValueList>();
    RefPtr<CLQValue> value = MakeRef<CLQValue>(CLQValue::Flag::Clear, static_cast<int16_t>(kValueObject));
    RefPtr<CLQValue> seat = MakeRef<CLQValue>(CLQValue::Flag::Clear, static_cast<int16_t>(kValueString));
    if (container == nullptr || control == nullptr || !arguments || !value || !seat)
        return nullptr;
    value->SetObject(control);
    arguments->AddTail(value.Get());
    (void)container->Call("AddItem", arguments.Get(), seat.Get(), nullptr,
                          reinterpret_cast<uintptr_t>(m_window));
    // A box answers its new seat, pointer-sized in a 64-bit value.
    if (seat->GetType() != kValueUInt64)
        return nullptr;
    return reinterpret_cast<IGPWidgetSeat*>(static_cast<uintptr_t>(seat->GetUInt64()));
}

void CQFPHtmlElementMaker::LineBreak(IQuiControl* container, CQFPHtmlTextState& state)
{
    IGPWidgetSeat* seat = nullptr;
    for (int k = 0; k < 2; ++k) {
        RefPtr<IQuiControl> anchoret = Adopt(m_gui->CreateAnchoret("", kLineBreakAnchoret));
        seat = Place(container, anchoret.Get());
    }
    MarkLineEnd(container, seat);
    state.lineStart = true;
    state.spacePending = false;
}

// Only a rich box flows its children into lines; its seat option marks a line end.
void CQFPHtmlElementMaker::MarkLineEnd(IQuiControl* container, IGPWidgetSeat* seat)
{
    if (auto* flow = dynamic_cast<IQuiRichBox*>(container); flow != nullptr && seat != nullptr)
        flow->SetSeatOption(seat, true);
}

RefPtr<IQuiControl> CQFPHtmlElementMaker::MakeWordbox(const char* text)
{
    RefPtr<IQuiControl> box = Adopt(m_gui->CreateWordbox("", false));
    if (auto* words = dynamic_cast<IQuiWordbox*>(box.Get()))
        words->SetText(text);
    return box;
}

CQFPHtmlMade CQFPHtmlElementMaker::Chain(IQuiControl* outer, IQuiControl* middle, IQuiControl* inner)
{
    CQFPHtmlMade made;
    made.outer = Adopt(outer);
    RefPtr<IQuiControl> between = Adopt(middle);
    made.content = Adopt(inner);
    WrapHtmlControl(made.outer.Get(), between.Get());
    WrapHtmlControl(between.Get(), made.content.Get());
    return made;
}

int CQFPHtmlElementMaker::DefaultFontSize() const
{
    IGPResource* resource = m_gui->GetResource();
    const CGPFont* font = resource != nullptr ? resource->GetFont("", true) : nullptr;
    return font != nullptr ? font->GetSize() : CGPFont().GetSize();
}

CQFPHtmlMade CQFPHtmlElementMaker::MakeStyled(int32_t element)
{
    CQFPHtmlMade made;
    made.outer = Adopt(m_gui->CreateControlByKind("style_sheet", "", nullptr));
    if (RefPtr<IGPSimpleFontStyle> style = NewSimpleFontStyle(m_gui)) {
        SetElementFont(element, style->GetFont(), DefaultFontSize());
        SetSheetFontStyle(made.outer.Get(), style.Get());
    }
    return made;
}

RefPtr<IQuiControl> CQFPHtmlElementMaker::MakeColouredSheet()
{
    RefPtr<IQuiControl> sheet = Adopt(m_gui->CreateStyleSheet("", false));
    if (RefPtr<IGPSimpleFontStyle> style = NewSimpleFontStyle(m_gui)) {
        style->GetFont()->SetTextColor(kBlockColour);
        SetSheetFontStyle(sheet.Get(), style.Get());
    }
    return sheet;
}

CQFPHtmlMade CQFPHtmlElementMaker::MakeLink(IBDPropBag* attributes)
{
    CQFPHtmlMade made;
    made.outer = Adopt(m_gui->CreateStyleSheet("", false));
    IGPStyleFactory* factory = m_gui->GetStyleFactory();
    RefPtr<IGPClickedFontStyle> style = RefPtr<IGPClickedFontStyle>::Adopt(
        factory != nullptr ? factory->CreateClickedFontStyle(false, false) : nullptr);
    if (style && style->GetFont(0) != nullptr && style->GetFont(1) != nullptr) {
        style->GetFont(0)->SetTextColor(kLinkColour);
        style->GetFont(1)->SetTextColor(kClickedLinkColour);
        SetSheetFontStyle(made.outer.Get(), style.Get());
    }
    made.content = Adopt(m_gui->CreateHyperLink(""));
    WrapHtmlControl(made.outer.Get(), made.content.Get());
    const char* href = HtmlAttribute(attributes, "href");
    if (auto* link = dynamic_cast<IQuiHyperLink*>(made.content.Get()))
        link->SetLink(href);
    Report(href, 0);
    return made;
}

CQFPHtmlMade CQFPHtmlElementMaker::MakeImage(IBDPropBag* attributes)
{
    CQFPHtmlMade made;
    made.outer = Adopt(m_gui->CreatePicture(""));
    const char* source = HtmlAttribute(attributes, "src");
    IGPResource* resource = m_gui->GetResource();
    IGPBitmap* bitmap =
        resource != nullptr && *source != '\0' ? resource->LoadBitmap(source, false, nullptr) : nullptr;
    RefPtr<IGPBitmap> image = RefPtr<IGPBitmap>::Adopt(bitmap);
    auto* picture = dynamic_cast<IQuiPicture*>(made.outer.Get());
    if (picture != nullptr && image)
        picture->SetImage(image.Get());
    Report(source, 1);
    const char* mapName = HtmlAttribute(attributes, "usemap");
    if (*mapName == '#')
        ++mapName;
    if (*mapName == '\0')
        return made;
    // No widget takes an image map: the link around the picture keeps it in its user bag.
    RefPtr<IQuiControl> link = Adopt(m_gui->CreateHyperLink(""));
    RefPtr<CGPMapNamed> map = MakeRef<CGPMapNamed>(mapName, m_mapHolder);
    IBDPropBag* kept = link ? link->GetUserBag(true) : nullptr;
    if (kept == nullptr || !map)
        return made;
    kept->SetObject(kImageMapEntry, map.Get());
    WrapHtmlControl(link.Get(), made.outer.Get());
    made.outer = link;
    return made;
}

void CQFPHtmlElementMaker::AddMapArea(IBDPropBag* attributes, IQuiControl* container)
{
    auto* anchoret = dynamic_cast<IQuiAnchoret*>(container);
    CGPRect rect;
    if (anchoret == nullptr || (anchoret->GetType() & 0xff) != kMapAnchoret || m_mapHolder == nullptr ||
        !ParseAreaRect(HtmlAttribute(attributes, "coords"), rect))
        return;
    IGPMapManager* maps = m_mapHolder->GetMapManager();
    IGPMap* map = maps != nullptr ? maps->GetMap(container->GetName(), true) : nullptr;
    IGPMapArea* area = map != nullptr ? map->AddArea(0, 0, rect) : nullptr;
    if (area != nullptr && attributes != nullptr)
        area->GetAttributes()->Merge(attributes);
}

// A new proxy per row: its column counter starts every row at the first column.
CQFPHtmlMade CQFPHtmlElementMaker::MakeRow(IQuiControl* container)
{
    RefPtr<IQXVObject> proxy =
        RefPtr<IQXVObject>::Adopt(container != nullptr ? container->ReservedD() : nullptr);
    CQFPHtmlMade made;
    made.outer = RefPtr<IQuiControl>(dynamic_cast<IQuiControl*>(proxy.Get()));
    return made;
}

CQFPHtmlMade CQFPHtmlElementMaker::MakeList(int32_t element, IQuiControl* container, CQFPHtmlTextState& state)
{
    LineBreak(container, state);
    const bool ordered = element == HtmlElement::kOl;
    CQFPHtmlMade made;
    made.outer = Adopt(m_gui->CreateBulletList("", ordered));
    made.content = Adopt(m_gui->CreateBox("", 0));
    WrapHtmlControl(made.outer.Get(), made.content.Get());
    if (auto* list = dynamic_cast<IQuiBulletList*>(made.outer.Get()))
        list->SetType(ordered ? kOrderedBullet : kUnorderedBullet);
    return made;
}

CQFPHtmlMade CQFPHtmlElementMaker::MakeParagraph(IQuiControl* container, CQFPHtmlTextState& state)
{
    if (!state.lineStart)
        LineBreak(container, state);
    CQFPHtmlMade made;
    made.outer = MakePageBox();
    made.placeOuter = false;
    Place(container, made.outer.Get());
    LineBreak(container, state);
    return made;
}

RefPtr<IQuiControl> CQFPHtmlElementMaker::MakePageBox()
{
    RefPtr<IQuiControl> box = Adopt(m_gui->CreateBox("", 0));
    if (auto* options = dynamic_cast<IQuiBox*>(box.Get()))
        options->SetBoxOptionA(true);
    return box;
}

CQFPHtmlMade CQFPHtmlElementMaker::MakeInput(IBDPropBag* attributes, IQuiControl* container)
{
    const char* type = HtmlAttribute(attributes, "type");
    const char* value = HtmlAttribute(attributes, "value");
    if (std::strcmp(type, "hidden") == 0) {
        CQFPHtmlMade made;
        made.outer = Adopt(m_gui->CreateAnchoret(HtmlAttribute(attributes, "name"), kHiddenAnchoret));
        RefPtr<CLQValue> text = MakeRef<CLQValue>(value, CLQValue::Flag::Clear);
        if (made.outer && text)
            made.outer->SetValue(text.Get());
        return made;
    }
    if (std::strcmp(type, "submit") == 0)
        return MakeSubmit(value);
    CQFPHtmlMade made =
        Chain(m_gui->CreateFocuser(""), m_gui->CreateBorder(""), m_gui->CreateEdit("", nullptr));
    if (auto* edit = dynamic_cast<IQuiTextBase*>(made.content.Get());
        edit != nullptr && std::strcmp(type, "password") == 0)
        (void)edit->SetPasswordChar("*");
    // The attribute bag reads a bare "disabled" (which the parser stores as true) and
    // "true", "yes" or a non-zero number as set.
    auto* focuser = dynamic_cast<IQuiFocuser*>(made.outer.Get());
    if (focuser != nullptr && attributes != nullptr && attributes->GetBool("disabled"))
        focuser->SetDisabled(true);
    // The focuser wraps the border without a seat between them, so the border's width is
    // the focuser's seat's: placed here, where that seat can take it.
    made.content = made.outer;
    made.placeOuter = false;
    Place(container, made.outer.Get());
    SetSeatMode(made.outer.Get(), true, kFixedSize, kEditBorderWidth);
    return made;
}

// A button whose face is a background shaded from grey to light grey, under a static of
// the text that fills the background.
CQFPHtmlMade CQFPHtmlElementMaker::MakeSubmit(const char* text)
{
    CQFPHtmlMade made =
        Chain(m_gui->CreateButton(""), m_gui->CreateBackground(""), m_gui->CreateStatic("", 0, nullptr));
    RefPtr<CLQValue> value = MakeRef<CLQValue>(text, CLQValue::Flag::Clear);
    if (made.content && value)
        made.content->SetValue(value.Get());
    if (CGPBrush* brush = BackgroundBrush(WrappedHtmlControl(made.outer.Get()))) {
        brush->SetKind(kGradientKind);
        brush->SetGradientColor(kFaceColour);
        brush->SetColor2(kLightFaceColour);
        brush->SetGradientParam(kTopToBottom);
    }
    SetSeatModes(made.content.Get(), kFillSize, 0, 0);
    made.content = made.outer;
    return made;
}

// A border around a grey background around the content (a rich box for an inline frame, a
// box for a quote). The inline frame's border and background are fixed at 320 by 240, so
// the border is placed here, where its seat can take the size.
CQFPHtmlMade CQFPHtmlElementMaker::MakeGreyBlock(IQuiControl* container, bool inlineFrame)
{
    IQuiControl* inner = inlineFrame ? m_gui->CreateRichBox("") : m_gui->CreateBox("", 0);
    CQFPHtmlMade made = Chain(m_gui->CreateBorder(""), m_gui->CreateBackground(""), inner);
    IQuiControl* background = WrappedHtmlControl(made.outer.Get());
    SetBackgroundColour(background, kFaceColour);
    if (!inlineFrame)
        return made;
    made.placeOuter = false;
    Place(container, made.outer.Get());
    SetSeatModes(made.outer.Get(), kFixedSize, kInlineFrameWidth, kInlineFrameHeight);
    SetSeatModes(background, kFixedSize, kInlineFrameWidth, kInlineFrameHeight);
    return made;
}

CQFPHtmlMade CQFPHtmlElementMaker::MakeRule(IQuiControl* container, CQFPHtmlTextState& state)
{
    LineBreak(container, state);
    RefPtr<IQuiControl> shape = Adopt(m_gui->CreateControlByKind("shape", "", nullptr));
    auto* drawing = dynamic_cast<IQuiShape*>(shape.Get());
    if (IGPShapeLimner* limner = drawing != nullptr ? drawing->GetShapeLimner() : nullptr)
        limner->FillRect(0, 0, kRuleWidth, kRuleHeight, kRuleColour);
    Place(container, shape.Get());
    LineBreak(container, state);
    CQFPHtmlMade made;
    made.outer = shape;
    made.placeOuter = false;
    return made;
}

CQFPHtmlMade CQFPHtmlElementMaker::Make(int32_t element, IBDPropBag* attributes, IQuiControl* container,
                                        CQFPHtmlTextState& state)
{
    using namespace HtmlElement;
    if ((element >= kB && element <= kH6) || element == kCode)
        return MakeStyled(element);
    switch (element) {
    case kNoscript:
        return CQFPHtmlMade{MakePageBox(), {}};
    case kA:
        return MakeLink(attributes);
    case kImg:
        return MakeImage(attributes);
    case kDiv:
        LineBreak(container, state);
        return CQFPHtmlMade{MakeColouredSheet(), {}};
    case kSpan:
        return CQFPHtmlMade{MakeColouredSheet(), {}};
    case kUl:
    case kOl:
        return MakeList(element, container, state);
    case kLi: {
        CQFPHtmlMade made{Adopt(m_gui->CreateBox("", 0)), {}};
        RefPtr<IQuiControl> bullet = Adopt(m_gui->CreateBullet(""));
        Place(made.outer.Get(), bullet.Get());
        return made;
    }
    case kP:
        return MakeParagraph(container, state);
    case kForm:
        return CQFPHtmlMade{Adopt(m_gui->CreateSection("", kFormSectionOption)), {}};
    case kInput:
        return MakeInput(attributes, container);
    case kButton:
        return Chain(m_gui->CreateButton(""), m_gui->CreateBackground(""), m_gui->CreateBox("", 0));
    case kTable:
        return CQFPHtmlMade{Adopt(m_gui->CreateTable("", 0, 0, false)), {}};
    case kTd:
    case kFrame:
        return CQFPHtmlMade{Adopt(m_gui->CreateRichBox("")), {}};
    case kIframe:
        return MakeGreyBlock(container, true);
    case kBlockquote:
        return MakeGreyBlock(container, false);
    case kFrameset: {
        CQFPHtmlMade made{Adopt(m_gui->CreateBorder("")), Adopt(m_gui->CreateSplitter("", 0))};
        WrapHtmlControl(made.outer.Get(), made.content.Get());
        return made;
    }
    case kHr:
        return MakeRule(container, state);
    case kBr: {
        // A break that did not end the line would leave the text running on.
        CQFPHtmlMade made{Adopt(m_gui->CreateAnchoret("", kLineBreakAnchoret)), {}};
        MarkLineEnd(container, Place(container, made.outer.Get()));
        made.placeOuter = false;
        state.lineStart = true;
        state.spacePending = false;
        return made;
    }
    case kTr:
        return MakeRow(container);
    case kMap:
        return CQFPHtmlMade{Adopt(m_gui->CreateAnchoret(HtmlAttribute(attributes, "id"), kMapAnchoret)), {}};
    case kArea:
        AddMapArea(attributes, container);
        return CQFPHtmlMade{};
    default:
        // base, meta, link, style, script and noframes make no control.
        return CQFPHtmlMade{};
    }
}

void CQFPHtmlElementMaker::End(int32_t element, IQuiControl* container, const CQFPHtmlTextState& saved,
                               CQFPHtmlTextState& state)
{
    using namespace HtmlElement;
    switch (element) {
    case kDiv:
    case kSpan: {
        RefPtr<IQuiControl> mark = Adopt(m_gui->CreateAnchoret("", kEndAnchoret));
        Place(container, mark.Get());
        if (element == kDiv)
            LineBreak(container, state);
        return;
    }
    case kUl:
    case kOl:
        LineBreak(container, state);
        return;
    case kP:
        state.spacePending = saved.spacePending;
        return;
    case kForm:
        if (!state.lineStart)
            LineBreak(container, state);
        state.lineStart = true;
        return;
    default:
        return;
    }
}
