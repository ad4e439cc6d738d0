#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "parsing/regex/CLexPositionTree.h"

class CLexRegularToDFA;

// Reads one expression of the regular-expression dialect and builds its position tree by
// the tree actions, in one pass without recursion. See note [dialect] in the .cpp.
class CLexRegexParser
{
public:
    // Groups nest at most this deep.
    static constexpr size_t kMaxDepth = 1024;

    // text (length bytes) and tree are borrowed for the parse; names (may be null: no
    // name is defined) resolves {name} references.
    CLexRegexParser(const char* text, size_t length, CLexPositionTree& tree, CLexRegularToDFA* names);

    // 0, or kLexErrorSyntax or kLexErrorName. May throw std::bad_alloc.
    [[nodiscard]] int32_t Parse(CLexPositionTree::EndMarker marker);

private:
    using Node = CLexPositionTree::Node;

    // One open group: the alternatives so far, the sequence of the current alternative and
    // its last item, which a postfix operator applies to.
    struct Frame
    {
        std::optional<Node> m_alternatives;
        std::optional<Node> m_sequence;
        std::optional<Node> m_last;
        bool m_afterBar = false;
    };

    [[nodiscard]] int32_t ReadItem();
    [[nodiscard]] int32_t ReadEscape();
    [[nodiscard]] int32_t ReadPostfix(char op);
    [[nodiscard]] int32_t OpenGroup();
    [[nodiscard]] int32_t CloseGroup();
    [[nodiscard]] int32_t ReadBar();
    [[nodiscard]] int32_t ReadQuoted();
    [[nodiscard]] int32_t ReadName();
    [[nodiscard]] int32_t ReadClass();
    // One character of a class item: an ordinary character or an escape. False at a
    // closing bracket or the end of the text.
    [[nodiscard]] bool ReadClassChar(uint8_t& out);
    [[nodiscard]] int32_t AddLeaf(const LexByteSet& bytes);
    void PushItem(Node&& item);
    // Appends the last item to the sequence.
    void EndItem(Frame& frame);
    // Ends the current alternative: false when it is empty and no bar stands before.
    [[nodiscard]] bool EndAlternative(Frame& frame);

    const char* m_text;
    size_t m_length;
    size_t m_at = 0;
    CLexPositionTree& m_tree;
    CLexRegularToDFA* m_names; // may be null
    std::vector<Frame> m_frames;
};
