#include "gui/layouts/decorations/CLWHyperLink.h"

#include <cctype>
#include <cstring>
#include <new>

#include "CO/ICOPlatform.h"
#include "QXV/IQXVObject.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"

// note [link click]
//   A link handler, when set, is asked first with the point relative to the widget, the
//   widget's size and the input's extra value; an object it answers is told 1 and takes
//   the click over: the link becomes visited and nothing opens. Otherwise the link becomes
//   visited and, unless its kind is 3, its text goes to the platform's shell "open" as one
//   target with the kind: it is never composed into a command line. Only a click by the
//   user comes here.

namespace {

constexpr char kMailPrefix[] = "mailto:";
constexpr size_t kMailPrefixLength = sizeof(kMailPrefix) - 1;
constexpr uint32_t kStateVisited = 4;

bool BeginsWithMailPrefix(const char* text)
{
    for (size_t i = 0; i < kMailPrefixLength; ++i) {
        if (text[i] == '\0' ||
            std::tolower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(kMailPrefix[i]))
            return false;
    }
    return true;
}

// Runs the step with the state record's clicked byte showing the visited flag.
template <typename Step> void WithVisitedByte(WidgetStateRecord* state, bool visited, Step step)
{
    if (state == nullptr) {
        step();
        return;
    }
    const uint8_t saved = state->clicked;
    state->clicked = visited ? 1 : 0;
    step();
    state->clicked = saved;
}

} // namespace

CLWHyperLink::CLWHyperLink(uint32_t initialCount)
    : CLQMouser(static_cast<uint8_t>(0), initialCount, kMouserEnabled)
{
    // A link is clicked: without presses the click step that opens it never runs.
    SetIgnorePresses(false);
}

CLWHyperLink::CLWHyperLink(CLWHyperLink& source, uint32_t initialCount)
    : CLQMouser(source, initialCount), m_linkByte(source.m_linkByte), m_text(source.m_text),
      m_handler(source.m_handler)
{
}

IQXVObject* CLWHyperLink::Clone(uint32_t)
{
    return new (std::nothrow) CLWHyperLink(*this, 1);
}

void CLWHyperLink::SetLink(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return;
    SetKind(BeginsWithMailPrefix(text) ? kLinkMail : kLinkDocument);
    m_text = text;
}

void CLWHyperLink::SetText(const char* text)
{
    m_text = text != nullptr ? text : "";
}

void CLWHyperLink::SetKind(uint8_t kind)
{
    m_linkByte = static_cast<uint8_t>((m_linkByte & kLinkVisited) | (kind & kLinkKindMask));
}

bool CLWHyperLink::SetVisited(bool visited)
{
    const bool previous = IsVisited();
    if (previous == visited)
        return previous;
    m_linkByte = static_cast<uint8_t>(visited ? (m_linkByte | kLinkVisited) : (m_linkByte & ~kLinkVisited));
    if (RefPtr<IGPWidgetImpl> inner = RefPtr<IGPWidgetImpl>(GetInnerWidget())) {
        BeginArrangeBatch();
        inner->OnStateChanged(kStateVisited, previous ? 1 : 0, visited ? 1 : 0);
        EndArrangeBatch(true);
    }
    return previous;
}

// See note [link click].
bool CLWHyperLink::OnClickAction(IGPWindow*, CWidgetInputEvent* event, const CGPPoint* point)
{
    RefPtr<IGPWidgetImpl> protector(this);
    if (m_handler && point != nullptr && event != nullptr) {
        const CGPPoint relative(point->x - event->rect.left, point->y - event->rect.top);
        RefPtr<IGPHyperLinkHandler> handler = m_handler;
        if (IQXVObject* taker =
                handler->OnLinkClick(&relative, event->rect.Width(), event->rect.Height(), event->extra)) {
            taker->Notify(nullptr, 1, 0);
            SetVisited(true);
            return true;
        }
    }
    SetVisited(true);
    if (GetKind() != kLinkApplication && !m_text.empty()) {
        if (ICOPlatform* platform = GetPlatform())
            platform->OpenShellTarget(GetKind(), m_text.c_str());
    }
    return true;
}

bool CLWHyperLink::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    bool drew = false;
    WithVisitedByte(context != nullptr ? &context->state : nullptr, IsVisited(),
                    [&] { drew = CLQMouser::Draw(surface, context); });
    return drew;
}

void CLWHyperLink::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    WithVisitedByte(context != nullptr ? context->state : nullptr, IsVisited(),
                    [&] { CLQMouser::DoHorzArrange(context, parent); });
}

void CLWHyperLink::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    WithVisitedByte(context != nullptr ? context->state : nullptr, IsVisited(),
                    [&] { CLQMouser::DoVertArrange(context, parent); });
}
