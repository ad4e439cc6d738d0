#pragma once

#include <cstdint>
#include <string>

#include "BD/IBDHtmlDomElement.h"
#include "BD/IBDPropBag.h"
#include "QUI/IQuiControl.h"
#include "common/containers/CLQBDTree.h"
#include "common/object/RefPtr.h"

// Where text stands on the current line: at its start (nothing shown since the last break),
// and whether a space is owed before the next word.
struct CQFPHtmlTextState
{
    bool lineStart = true;
    bool spacePending = false;
};

// One element of the document model: its number, attributes, the control placed in its
// parent (outer) and the one that receives its children (content; the same when it made
// one), the text state when it was made, and the raw text of "style" and "script". Owned by
// the document's tree, freed through Release.
class CQFPHtmlDomNode final : public IBDHtmlDomElement, public CLQBDTreeNode
{
public:
    CQFPHtmlDomNode(int32_t element, IBDPropBag* attributes, IQuiControl* outer, IQuiControl* content,
                    CQFPHtmlTextState saved);

    const char* GetText() override { return m_text.c_str(); }
    IBDPropBag* GetAttributes() override { return m_attributes.Get(); }

    int32_t GetElement() const { return m_element; }
    IQuiControl* GetOuter() const { return m_outer.Get(); }
    IQuiControl* GetContent() const { return m_content.Get(); }
    const CQFPHtmlTextState& GetSaved() const { return m_saved; }
    // A text run takes the newest word box as its control.
    void SetControl(IQuiControl* control);
    void AppendText(const char* text) { m_text += text; }
    CQFPHtmlDomNode* GetParentNode() const { return static_cast<CQFPHtmlDomNode*>(m_parent); }
    CQFPHtmlDomNode* GetNewestChildNode() const { return static_cast<CQFPHtmlDomNode*>(m_newestChild); }

    // The tree's release callback.
    static void Release(CLQBDTreeNode* node);

private:
    int32_t m_element;
    RefPtr<IBDPropBag> m_attributes;
    RefPtr<IQuiControl> m_outer;
    RefPtr<IQuiControl> m_content;
    CQFPHtmlTextState m_saved;
    std::string m_text;
};
