#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/richtext/document/CExTextLayoutRequest.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/support/PassDoubles.h"

class CExEditState;
class CExTextElement;

// Key codes and modifier flags as the edit widget hands them on.
namespace edit_keys {
constexpr uint32_t kBack = 0x7f000008;
constexpr uint32_t kEnter = 0x7f00000d;
constexpr uint32_t kEnd = 0x7f000023;
constexpr uint32_t kHome = 0x7f000024;
constexpr uint32_t kLeft = 0x7f000025;
constexpr uint32_t kUp = 0x7f000026;
constexpr uint32_t kRight = 0x7f000027;
constexpr uint32_t kDown = 0x7f000028;
constexpr uint32_t kDelete = 0x7f00002e;
constexpr uint32_t kZ = 0x7f00005a;
constexpr uint32_t kY = 0x7f000059;
constexpr uint32_t kShift = 0x20;
constexpr uint32_t kCtrl = 0x40;
} // namespace edit_keys

// An editable texter in the spy's metrics (7 x 13 per character), laid out through the
// texter's own layout and drawn through a recording painter.
class EditFixture
{
public:
    explicit EditFixture(bool rich = false, bool singleLine = false);
    // Over a texter of the test's own (editable, a host's hooks overridden).
    explicit EditFixture(std::unique_ptr<CExTexter> made, bool singleLine = false);

    CExTexter& Texter() { return *texter; }
    CExEditState& State();
    void Append(const char* text) { texter->AppendText(text, 0); }
    void Layout(int32_t width = 700);
    // Draws into (0, 0, width, 400); answers the pieces the painter was asked for.
    std::vector<std::string> Draw(int32_t width = 700);
    // The key's result code (sentinel -7 when none was written) and whether it was handled.
    struct KeyOutcome
    {
        bool handled;
        int32_t result;
    };
    KeyOutcome Key(uint32_t code, uint32_t flags = 0, ExKeyAccess access = ExKeyAccess::Editable);
    std::string Text();
    // The caret stop after the nth character of the text (0: the first row header).
    CExTextElement* StopAfter(int characters);
    // The number of characters before the caret, -1 when the caret is on no character.
    int CaretIndex();
    void PlaceCaret(int characters);
    void Select(int first, int last);
    // The selected characters ("" for an empty selection); an open end reads to the end.
    std::string Selected();
    // Every element of the list, in order.
    std::vector<CSGPEntity*> Elements();

    PassSurface surface;
    PiecePainter painter;
    CExTextLayoutRequest request;
    std::unique_ptr<CExTexter> texter;
};

// The text of the elements after first up to and including last.
std::string TextOfRun(CExTexter& texter, CSGPEntity* first, CSGPEntity* last);
