#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "parsing/interpret/CLQInterpretBase.h"

class CLQPropBagINIRobot;
class ICOByteStream;
class IBDPropBag;

// Reads a string file into a property bag with the tokens of a string-file robot: each
// key's value, in UTF-8 or else in the "chs" code page, is stored as UTF-8 under the key
// (kept as the file spells it). See note [string-file values] in the .cpp. One thread at a
// time.
class CLQPropBagINI final : public CLQInterpretBase
{
public:
    // robot: borrowed, must outlive the reader.
    explicit CLQPropBagINI(CLQPropBagINIRobot* robot);
    ~CLQPropBagINI() override;

    // Scans the whole stream into the bag (both borrowed); nothing unless both are given.
    // A last line without a line end is read as if it had one.
    void Fill(ICOByteStream* stream, IBDPropBag* bag);

    using CLQInterpretBase::PutToken;
    bool PutToken(int32_t token, const char* text, int32_t length) override;
    bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t value1,
                  uintptr_t value2, int32_t flag) override;

private:
    void TakeValue(const char* text, int32_t length);
    // Keeps the value gathered for the current key.
    void FlushValue();
    // Stores the values kept, converted unless the text read was well-formed UTF-8.
    void StoreValues();
    void Finish();

    CLQPropBagINIRobot* m_iniRobot; // borrowed
    IBDPropBag* m_bag = nullptr;    // borrowed during a fill
    std::string m_key;              // the current key, in the file's code page
    bool m_hasKey = false;
    bool m_continuing = false;
    std::string m_value; // in the file's bytes, gathered for m_key until it is kept
    bool m_hasValue = false;
    std::vector<std::pair<std::string, std::string>> m_values; // key and value, in reading order
    bool m_wellFormed = true; // every key and value read so far is well-formed UTF-8
};
