/*
 * Keeps two tables that map folded keys to sorted widget lists, and offers Alt keys to the widgets
 * listed under a character. Adding and merging both end in AddTo, which folds the key and refuses
 * duplicates; removal and lookup fold the same way, so case never matters. Dispatch copies one
 * character's list and hands it to OfferInTurn, which runs the handlers and can also be called
 * directly with widgets from elsewhere. The word table is filled and counted here but takes no
 * part in dispatch.
 */
#include "gui/widgets/root/CWindowKeyHandlers.h"

#include <cctype>
#include <vector>

#include "common/containers/CLQObjectArray2.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

// note [key dispatch]
// Only with the Alt bit (0x10) and a key code in 8..123 (taken unsigned: key-down codes
// carry 0x7f000000 and never qualify): the character table's list for the code is offered
// the key in address order, through a copy taken first in which each widget is held for
// its call, so a handler that removes itself or others changes nothing of this dispatch.
// The first widget that handles the key ends it with true. The event's dispatch byte is 1
// during the offers only.

namespace {

constexpr uint32_t kAltModifier = 0x10;
// Both ends are included, and the whole range fits a char without turning negative.
constexpr uint32_t kFirstKeyCode = 8;
constexpr uint32_t kLastKeyCode = 123;

std::string Fold(std::string key)
{
    // The cast matters: std::tolower is undefined for negative values, which a plain char above
    // 127 can give.
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// The widget an entry of a list stands for: the lists hold widgets only.
IGPWidgetImpl* EntryWidget(IQXVObjectRef* entry)
{
    // The cast is unchecked; it holds because AddTo alone fills the lists and accepts only
    // widgets.
    return static_cast<IGPWidgetImpl*>(entry);
}

// Only the space character separates words, and a run of spaces yields no empty word: "open  file"
// visits "open", then "file".
template <typename Visit> void ForEachWord(const char* text, Visit visit)
{
    std::string word;
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at == ' ') {
            if (!word.empty())
                visit(word);
            word.clear();
        } else {
            word += *at;
        }
    }
    // The last word has no space after it, so the loop leaves it to be visited here.
    if (!word.empty())
        visit(word);
}

} // namespace

CWindowKeyHandlers::CWindowKeyHandlers() = default;

CWindowKeyHandlers::~CWindowKeyHandlers()
{
    ReleaseAll(m_chars);
    ReleaseAll(m_words);
}

void CWindowKeyHandlers::AddTo(Table& table, const std::string& key, IGPWidgetImpl* widget)
{
    // A new key gets its list at once, so the other methods can use a found list without a null
    // check.
    std::unique_ptr<CLQObjectArray2>& list = table[Fold(key)];
    if (!list)
        list = std::make_unique<CLQObjectArray2>();
    IQXVObjectRef* entry = widget;
    if (list->FindSorted(&entry, nullptr))
        return;
    (void)list->Add(entry);
}

void CWindowKeyHandlers::RemoveFrom(Table& table, const std::string& key, IGPWidgetImpl* widget)
{
    // Uses find, not the index operator, so an unknown key adds no entry. A list emptied here
    // stays in the table and counts as 0.
    const auto found = table.find(Fold(key));
    if (found != table.end())
        (void)found->second->Remove(widget);
}

void CWindowKeyHandlers::Merge(Table& table, const Table& other)
{
    for (const auto& [key, list] : other) {
        for (int32_t index = 0; index < list->GetCount(); ++index)
            AddTo(table, key, EntryWidget(list->GetAt(index)));
    }
}

void CWindowKeyHandlers::ReleaseAll(Table& table)
{
    for (auto& entry : table) {
        CLQObjectArray2& list = *entry.second;
        // The count is read again on each pass because Remove shortens the list.
        while (list.GetCount() > 0)
            (void)list.Remove(list.GetAt(list.GetCount() - 1));
    }
    table.clear();
}

int32_t CWindowKeyHandlers::CountOf(const Table& table, const char* key)
{
    // std::string must not be built from a null pointer, so a null key is replaced first.
    const auto found = table.find(Fold(key != nullptr ? key : ""));
    return found != table.end() ? found->second->GetCount() : 0;
}

void CWindowKeyHandlers::AddCharKeys(const char* text, IGPWidgetImpl* widget)
{
    if (text == nullptr || widget == nullptr)
        return;
    // A space is a key like any other byte here, unlike in AddWordKeys. "Aa" lists the widget
    // once, since both bytes fold to "a".
    for (const char* at = text; *at != '\0'; ++at)
        AddTo(m_chars, std::string(1, *at), widget);
}

void CWindowKeyHandlers::AddWordKeys(const char* text, IGPWidgetImpl* widget)
{
    if (text == nullptr || widget == nullptr)
        return;
    ForEachWord(text, [&](const std::string& word) { AddTo(m_words, word, widget); });
}

void CWindowKeyHandlers::RemoveCharKeys(const char* text, IGPWidgetImpl* widget)
{
    if (text == nullptr || widget == nullptr)
        return;
    // One removal undoes any number of earlier adds for that character, because repeated adds are
    // not counted.
    for (const char* at = text; *at != '\0'; ++at)
        RemoveFrom(m_chars, std::string(1, *at), widget);
}

void CWindowKeyHandlers::RemoveWordKeys(const char* text, IGPWidgetImpl* widget)
{
    if (text == nullptr || widget == nullptr)
        return;
    ForEachWord(text, [&](const std::string& word) { RemoveFrom(m_words, word, widget); });
}

void CWindowKeyHandlers::MergeCharKeys(const CWindowKeyHandlers* other)
{
    if (other != nullptr && other != this)
        Merge(m_chars, other->m_chars);
}

void CWindowKeyHandlers::MergeWordKeys(const CWindowKeyHandlers* other)
{
    if (other != nullptr && other != this)
        Merge(m_words, other->m_words);
}

int32_t CWindowKeyHandlers::GetCharCount(const char* key) const
{
    return CountOf(m_chars, key);
}

int32_t CWindowKeyHandlers::GetWordCount(const char* key) const
{
    return CountOf(m_words, key);
}

bool CWindowKeyHandlers::IsListed(const char* charKey, IGPWidgetImpl* widget) const
{
    const auto found = m_chars.find(Fold(charKey != nullptr ? charKey : ""));
    IQXVObjectRef* entry = widget;
    return found != m_chars.end() && found->second->FindSorted(&entry, nullptr);
}

bool CWindowKeyHandlers::OfferInTurn(const std::vector<IGPWidgetImpl*>& widgets, uint32_t code,
                                     uint32_t modifiers, uint32_t state, CWidgetKeyEvent* event)
{
    if ((modifiers & kAltModifier) == 0 || code < kFirstKeyCode || code > kLastKeyCode || event == nullptr)
        return false;
    std::vector<RefPtr<IGPWidgetImpl>> offered(widgets.begin(), widgets.end());
    bool handled = false;
    // Set once for the whole round, so each widget sees the same value.
    event->dispatch = 1;
    for (const RefPtr<IGPWidgetImpl>& widget : offered) {
        if (widget && widget->OnKey(code, modifiers, state, event)) {
            handled = true;
            break;
        }
    }
    // Reached after a break too. When no handler takes the key, the root passes this same event on
    // to the focused widget and the tree, so the byte must not stay set.
    event->dispatch = 0;
    return handled;
}

// See note [key dispatch].
bool CWindowKeyHandlers::Dispatch(uint32_t code, uint32_t modifiers, uint32_t state, CWidgetKeyEvent* event)
{
    // Tested before the code is narrowed to a char below: 0x7f000041 would otherwise shrink to
    // 0x41 and match the list for "a".
    if ((modifiers & kAltModifier) == 0 || code < kFirstKeyCode || code > kLastKeyCode)
        return false;
    // With Alt held, code 65 becomes "A" and folds to "a", the key AddCharKeys stores for either
    // case.
    const auto found = m_chars.find(Fold(std::string(1, static_cast<char>(code))));
    if (found == m_chars.end())
        return false;
    // Plain pointers are enough here: the table's references keep the widgets alive until
    // OfferInTurn takes its own, before the first handler runs.
    std::vector<IGPWidgetImpl*> listed;
    for (int32_t index = 0; index < found->second->GetCount(); ++index)
        listed.push_back(EntryWidget(found->second->GetAt(index)));
    return OfferInTurn(listed, code, modifiers, state, event);
}
