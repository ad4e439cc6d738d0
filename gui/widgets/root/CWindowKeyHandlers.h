#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GP/ForwardGP.h"

class CLQObjectArray2;
class CWidgetKeyEvent;

// The window's Alt-key handlers: a character table keyed by one character and a word
// table keyed by words (both folded to lower case), each key listing its widgets sorted
// by address with one reference per widget. Only the character table is consulted by
// input. User-interface thread only.
class CWindowKeyHandlers
{
public:
    CWindowKeyHandlers();
    // Releases every listed widget once.
    ~CWindowKeyHandlers();
    CWindowKeyHandlers(const CWindowKeyHandlers&) = delete;
    CWindowKeyHandlers& operator=(const CWindowKeyHandlers&) = delete;

    // Every byte of the text lists the widget under its character (once).
    void AddCharKeys(const char* text, IGPWidgetImpl* widget);
    // Every space-separated word of the text lists the widget.
    void AddWordKeys(const char* text, IGPWidgetImpl* widget);
    // Missing keys and unlisted widgets are skipped.
    void RemoveCharKeys(const char* text, IGPWidgetImpl* widget);
    void RemoveWordKeys(const char* text, IGPWidgetImpl* widget);
    // Every entry of the other tables is listed here too, with a reference of its own.
    void MergeCharKeys(const CWindowKeyHandlers* other);
    void MergeWordKeys(const CWindowKeyHandlers* other);
    // See note [key dispatch] in the .cpp.
    bool Dispatch(uint32_t code, uint32_t modifiers, uint32_t state, CWidgetKeyEvent* event);
    // The same offer to the given widgets in order (null entries skipped), under the same
    // rule of Alt and codes: the window's access keys are offered this way.
    static bool OfferInTurn(const std::vector<IGPWidgetImpl*>& widgets, uint32_t code, uint32_t modifiers,
                            uint32_t state, CWidgetKeyEvent* event);

    // The widgets listed under the key (folded), 0 when none.
    int32_t GetCharCount(const char* key) const;
    int32_t GetWordCount(const char* key) const;
    bool IsListed(const char* charKey, IGPWidgetImpl* widget) const;

private:
    using Table = std::map<std::string, std::unique_ptr<CLQObjectArray2>>;

    static void AddTo(Table& table, const std::string& key, IGPWidgetImpl* widget);
    static void RemoveFrom(Table& table, const std::string& key, IGPWidgetImpl* widget);
    static void Merge(Table& table, const Table& other);
    static void ReleaseAll(Table& table);
    static int32_t CountOf(const Table& table, const char* key);

    Table m_chars;
    Table m_words;
};
