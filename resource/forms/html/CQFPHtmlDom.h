#pragma once

#include <cstdint>

#include "BD/IBDHtmlDom.h"
#include "QUI/IQuiControl.h"
#include "common/containers/CLQBDTree.h"
#include "common/object/CLQDataObjectImpl.h"
#include "common/object/RefPtr.h"
#include "resource/forms/html/CQFPHtmlDomNode.h"
#include "resource/forms/html/CQFPHtmlElementMaker.h"

class CQFPHtmlSemantic;
class IQXVGui;
class IQuiWindow;

// The document model of an HTML form: a tree whose root holds the frame, with the "head"
// node over the caption box and the "body" node over the rich box, and below them a node per
// element and text run. It builds the controls of each element it is given and stays
// attached to the window, so that later elements and text join the page. Counted.
class CQFPHtmlDom final : public CLQDataObjectImpl<IBDHtmlDom>
{
public:
    // The semantic, the window and the toolkit are borrowed: the semantic and the toolkit
    // outlive every document, the window holds the document. listener: the window's
    // attachment under kBDHtmlListenerAttachment, or null; the document keeps a reference on
    // it while it lives, since elements it adds later report to it too.
    CQFPHtmlDom(const CQFPHtmlSemantic* semantic, IQuiWindow* window, IQXVGui* gui, IQXVObject* listener);

    // The frame of a caption box and an autonomy control around the rich box "body", made
    // the content of the window's main sash; false when a control cannot be made.
    [[nodiscard]] bool BuildSkeleton();

    CQFPHtmlDomNode* GetHead() const { return m_head; }
    CQFPHtmlDomNode* GetBody() const { return m_body; }
    IQuiControl* GetFrame() const { return m_frame.Get(); }

    // The element's node under the parent with its controls placed; the skeleton's own node
    // for html, body, head and title. state: the reader's text state, moved by line breaks.
    CQFPHtmlDomNode* BuildElement(int32_t element, IBDPropBag* attributes, CQFPHtmlDomNode* parent,
                                  CQFPHtmlTextState& state);
    // A run of text under the parent: kept by "style" and "script", else a word box.
    void BuildText(CQFPHtmlDomNode* parent, const char* text, CQFPHtmlTextState& state);
    // What the element adds when it ends.
    void EndElement(CQFPHtmlDomNode* node, CQFPHtmlTextState& state);

    const char* GetTypeName() override { return "IBDHtmlDom"; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    int32_t ReservedA() override { return 0; }
    int32_t ReservedB() override { return 0; }
    int32_t ReservedC() override { return 0; }
    IBDHtmlDomElement* AddElement(const char* name, IBDPropBag* attributes,
                                  IBDHtmlDomElement* parent) override;
    void AddText(IBDHtmlDomElement* parent, const char* text) override;

private:
    ~CQFPHtmlDom() override = default;

    // The node of this document that the element is, or the body for null; null otherwise.
    CQFPHtmlDomNode* OwnNode(IBDHtmlDomElement* element) const;
    void FileControl(IBDPropBag* attributes, IQuiControl* control);

    const CQFPHtmlSemantic* m_semantic; // borrowed
    IQuiWindow* m_window;               // borrowed: the window holds this document
    IQXVGui* m_gui;                     // borrowed; may be null (nothing is built)
    CQFPHtmlElementMaker m_maker;
    RefPtr<IQuiControl> m_frame;
    CLQBDTree m_tree{CQFPHtmlDomNode::Release};
    CQFPHtmlDomNode* m_head = nullptr; // owned by the tree
    CQFPHtmlDomNode* m_body = nullptr; // owned by the tree
    CQFPHtmlTextState m_laterState;    // the text state of what is added after the load
};
