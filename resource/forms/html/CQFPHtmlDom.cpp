/*
 * Builds the document tree of an HTML page side by side with the window's controls. BuildSkeleton
 * has to succeed first: it makes the frame, caption and body and the root, head and body nodes
 * that later calls hang things on. While the page is read, the reader calls BuildElement,
 * BuildText and EndElement with its own text state; AddElement and AddText add to the finished
 * tree through the same two build methods, but with m_laterState. Each node keeps the control its
 * children go into and the text state from before it was built.
 */
#include "resource/forms/html/CQFPHtmlDom.h"

#include <new>

#include "BD/IBDPropBag.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiAutonomy.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiFrame.h"
#include "QUI/IQuiPopupSash.h"
#include "QUI/IQuiRichBox.h"
#include "QUI/IQuiWindow.h"
#include "resource/forms/html/CQFPHtmlSemantic.h"

namespace {

constexpr uint8_t kBodyWrap = 3;

CQFPHtmlDomNode* NewHtmlNode(int32_t element, IBDPropBag* attributes, IQuiControl* outer,
                             IQuiControl* content, CQFPHtmlTextState saved)
{
    return new (std::nothrow) CQFPHtmlDomNode(element, attributes, outer, content, saved);
}

} // namespace

CQFPHtmlDom::CQFPHtmlDom(const CQFPHtmlSemantic* semantic, IQuiWindow* window, IQXVGui* gui,
                         IQXVObject* listener)
    : CLQDataObjectImpl<IBDHtmlDom>(1), m_semantic(semantic), m_window(window), m_gui(gui),
      m_maker(window, gui, listener)
{
}

// The frame holds the caption box and the autonomy control, and the autonomy control holds the
// rich box that is the body. If the window's parent is no popup sash, the frame is placed nowhere,
// yet the call can still succeed.
bool CQFPHtmlDom::BuildSkeleton()
{
    if (m_gui == nullptr || m_window == nullptr)
        return false;
    RefPtr<IQuiControl> caption = RefPtr<IQuiControl>::Adopt(m_gui->CreateBox("caption", 1));
    RefPtr<IQuiControl> autonomy = RefPtr<IQuiControl>::Adopt(m_gui->CreateAutonomy("autonomy"));
    RefPtr<IQuiControl> body = RefPtr<IQuiControl>::Adopt(m_gui->CreateRichBox("body"));
    m_frame = RefPtr<IQuiControl>::Adopt(m_gui->CreateFrame("frame"));
    if (!caption || !autonomy || !body || !m_frame)
        return false;
    if (auto* rich = dynamic_cast<IQuiRichBox*>(body.Get()))
        rich->SetWrap(kBodyWrap, 0);
    if (auto* holder = dynamic_cast<IQuiControlY*>(autonomy.Get()))
        holder->SetControl(body.Get());
    // Gives the maker the page's map holder before any element is made.
    m_maker.SetMapHolder(dynamic_cast<IQuiAutonomy*>(autonomy.Get()));
    if (auto* frame = dynamic_cast<IQuiFrame*>(m_frame.Get())) {
        frame->SetCaptionControl(caption.Get());
        frame->SetBodyControl(autonomy.Get());
    }
    if (auto* sash = dynamic_cast<IQuiPopupSash*>(m_window->GetParent()))
        sash->SetControl(m_frame.Get());
    CQFPHtmlDomNode* root = NewHtmlNode(HtmlElement::kHtml, nullptr, m_frame.Get(), m_frame.Get(), {});
    if (root == nullptr || !m_tree.SetRoot(root)) {
        // A refused root was not taken over by the tree, so it is freed here; after a failed
        // allocation this deletes null, which does nothing.
        delete root;
        return false;
    }
    m_head = NewHtmlNode(HtmlElement::kHead, nullptr, caption.Get(), caption.Get(), {});
    m_body = NewHtmlNode(HtmlElement::kBody, nullptr, body.Get(), body.Get(), {});
    CLQBDTree::AddChild(root, m_head);
    CLQBDTree::AddChild(root, m_body);
    return m_head != nullptr && m_body != nullptr;
}

// The window files the element's control under its access key and its class.
void CQFPHtmlDom::FileControl(IBDPropBag* attributes, IQuiControl* control)
{
    const char* key = attributes != nullptr ? attributes->GetString("accesskey") : nullptr;
    const char* className = attributes != nullptr ? attributes->GetString("class") : nullptr;
    // m_window is used unchecked, here and below: BuildSkeleton fails without a window, so
    // elements may be built only after it has succeeded.
    if (key != nullptr)
        m_window->SetAccessKey(key, control);
    if (className != nullptr)
        m_window->SetControlClass(className, control);
}

CQFPHtmlDomNode* CQFPHtmlDom::BuildElement(int32_t element, IBDPropBag* attributes, CQFPHtmlDomNode* parent,
                                           CQFPHtmlTextState& state)
{
    using namespace HtmlElement;
    // The skeleton already has these nodes, so the tags make nothing new and their attributes are
    // not looked at.
    if (element == kHtml || element == kBody)
        return m_body;
    // The head's control is the caption box, so the text of a title ends up in the frame's
    // caption.
    if (element == kHead || element == kTitle)
        return m_head;
    if (parent == nullptr || element == kNone || element == kText)
        return nullptr;
    // Copied before Make, which gets the state by reference and may change it; EndElement hands
    // this copy back to the maker when the element closes.
    const CQFPHtmlTextState saved = state;
    IQuiControl* container = parent->GetContent();
    CQFPHtmlMade made = m_maker.Make(element, attributes, container, state);
    if (made.outer) {
        const char* id = attributes != nullptr ? attributes->GetString("id") : nullptr;
        if (id != nullptr)
            made.outer->SetName(id);
        FileControl(attributes, made.outer.Get());
        if (made.placeOuter)
            m_maker.Place(container, made.outer.Get());
    }
    // An element that makes no control leaves its children to its container.
    IQuiControl* content = made.content ? made.content.Get() : made.outer ? made.outer.Get() : container;
    CQFPHtmlDomNode* node = NewHtmlNode(element, attributes, made.outer.Get(), content, saved);
    CLQBDTree::AddChild(parent, node);
    return node;
}

void CQFPHtmlDom::BuildText(CQFPHtmlDomNode* parent, const char* text, CQFPHtmlTextState& state)
{
    if (parent == nullptr || text == nullptr || *text == '\0')
        return;
    // Style and script text is collected on the node and never becomes a visible control.
    if (parent->GetElement() == HtmlElement::kStyle || parent->GetElement() == HtmlElement::kScript) {
        parent->AppendText(text);
        return;
    }
    RefPtr<IQuiControl> words = m_maker.MakeWordbox(text);
    m_maker.Place(parent->GetContent(), words.Get());
    // Text that follows text directly under the same parent shares one node. Each run still gets
    // its own word box in the container, but the node then refers to the latest one.
    CQFPHtmlDomNode* newest = parent->GetNewestChildNode();
    if (newest != nullptr && newest->GetElement() == HtmlElement::kText)
        newest->SetControl(words.Get());
    else
        CLQBDTree::AddChild(parent,
                            NewHtmlNode(HtmlElement::kText, nullptr, words.Get(), words.Get(), state));
    // The next run on this line may now keep one leading space: after "big", the text " cat" stays
    // " cat" when the reader trims it.
    state.spacePending = true;
    state.lineStart = false;
}

void CQFPHtmlDom::EndElement(CQFPHtmlDomNode* node, CQFPHtmlTextState& state)
{
    // A node without a parent, such as the root, has no container to finish in and is skipped.
    CQFPHtmlDomNode* parent = node != nullptr ? node->GetParentNode() : nullptr;
    if (parent != nullptr)
        m_maker.End(node->GetElement(), parent->GetContent(), node->GetSaved(), state);
}

// Null stands for the body. Any other element is followed up to its topmost ancestor, which must
// be this document's root; an element of another document, a detached one or a foreign
// implementation gives null.
CQFPHtmlDomNode* CQFPHtmlDom::OwnNode(IBDHtmlDomElement* element) const
{
    if (element == nullptr)
        return m_body;
    auto* node = dynamic_cast<CQFPHtmlDomNode*>(element);
    const CLQBDTreeNode* top = node;
    while (top != nullptr && top->m_parent != nullptr)
        top = top->m_parent;
    return top != nullptr && top == m_tree.GetRoot() ? node : nullptr;
}

IBDHtmlDomElement* CQFPHtmlDom::AddElement(const char* name, IBDPropBag* attributes,
                                           IBDHtmlDomElement* parent)
{
    // The listener may let the window drop this document while it is told of the element.
    RefPtr<CQFPHtmlDom> protector(this);
    CQFPHtmlDomNode* under = OwnNode(parent);
    const int32_t element = m_semantic != nullptr ? m_semantic->FindElement(name) : HtmlElement::kNone;
    // An unknown tag name or a parent from elsewhere adds nothing.
    if (under == nullptr || element == HtmlElement::kNone)
        return nullptr;
    CQFPHtmlDomNode* node = BuildElement(element, attributes, under, m_laterState);
    // Names such as "html" or "title" lead to the skeleton's own nodes, which are not new
    // elements, so the caller gets null for them.
    return node == m_body || node == m_head ? nullptr : node;
}

void CQFPHtmlDom::AddText(IBDHtmlDomElement* parent, const char* text)
{
    // m_laterState lasts between calls, so spacing carries over from one addition to the next. The
    // text is taken as given, without the reader's trimming, and a parent from elsewhere makes
    // BuildText return at once.
    BuildText(OwnNode(parent), text, m_laterState);
}
