#include "parsing/interpret/CLQInterpretBase.h"

#include "LEX/ILexRobot.h"
#include "LEX/ISyntaxRobot.h"
#include "LEX/ISyntaxTree.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/text/LQText.h"
#include "parsing/interpret/CLQInterpretRobot.h"
#include "parsing/interpret/InterpretValues.h"

QXV_DEBUG_CHANNEL("parsing")

namespace {

constexpr int32_t kUtf8MarkLength = 3;

void FreeTextValue(ISyntaxTree* tree, CSyntaxTreeNode* node)
{
    FreeValueText(tree->GetTokenValue(node));
}

// Whether the text (its first budget bytes when budget is positive) begins with the UTF-8
// byte-order mark; reads no further than the mark or the text's terminator.
bool StartsWithUtf8Mark(const char* text, int32_t budget)
{
    int length = 0;
    while (length < kUtf8MarkLength && (budget <= 0 || length < budget) && text[length] != '\0')
        ++length;
    return DetectTextEncoding(reinterpret_cast<const uint8_t*>(text), length) == TextEncoding::Utf8;
}

} // namespace

CLQInterpretBase::CLQInterpretBase(CLQInterpretRobot* robot) : m_robot(robot), m_freeValue(FreeTextValue) {}

CLQInterpretBase::~CLQInterpretBase()
{
    ReleaseRobots();
}

void CLQInterpretBase::ReleaseRobots()
{
    if (m_scanRobot != nullptr)
        m_scanRobot->Destroy();
    m_scanRobot = nullptr;
    if (m_syntaxRobot != nullptr)
        m_syntaxRobot->Release();
    m_syntaxRobot = nullptr;
}

int32_t CLQInterpretBase::FilterToken(int32_t token, const char*, int32_t)
{
    return token;
}

bool CLQInterpretBase::PutToken(int32_t, const char*, int32_t)
{
    return true;
}

void CLQInterpretBase::OnRejected(const char*, int32_t) {}

void CLQInterpretBase::OnError(const char*, int32_t, int32_t, int32_t, int32_t) {}

bool CLQInterpretBase::Veto(int32_t)
{
    return false;
}

bool CLQInterpretBase::FilterNotification(int32_t kind)
{
    if (m_skip) {
        if (kind == 1 || kind == 2)
            return true;
        m_skip = false;
        return false;
    }
    if (kind == 2)
        m_skip = true;
    return false;
}

bool CLQInterpretBase::OnSymbol(ISyntaxTree*, int32_t, CSyntaxTreeNode*, uintptr_t, uintptr_t)
{
    return true;
}

bool CLQInterpretBase::OnReduce(ISyntaxTree*, int32_t, CSyntaxTreeNode*, uintptr_t, uintptr_t, int32_t)
{
    return true;
}

void CLQInterpretBase::OnUnexpected(int32_t, int64_t) {}

void CLQInterpretBase::OnEnd() {}

void CLQInterpretBase::OnFreeNode(ISyntaxTree* tree, CSyntaxTreeNode* node, uintptr_t, uintptr_t)
{
    const int64_t value = tree->GetTokenValue(node);
    if (value != 0 && value != -1) {
        m_freeValue(tree, node);
        tree->SetTokenValue(node, 0);
    }
}

bool CLQInterpretBase::PrepareScan()
{
    if (m_robot == nullptr)
        return false;
    if (m_scanRobot == nullptr)
        m_scanRobot = m_robot->CreateScanner(this, 0, 0);
    if (m_scanRobot == nullptr)
        return false;
    m_stopped = false;
    m_begun = false;
    return true;
}

bool CLQInterpretBase::StartStream(ICOByteStream* stream, const char* closingText)
{
    if (!PrepareScan())
        return false;
    m_started = true;
    return m_scanRobot->ScanStream(stream, closingText);
}

bool CLQInterpretBase::StartText(const char* text, int32_t budget)
{
    if (!PrepareScan())
        return false;
    const bool begins = !m_started;
    m_started = true;
    if (begins && text != nullptr && StartsWithUtf8Mark(text, budget)) {
        text += kUtf8MarkLength;
        if (budget > 0) {
            budget -= kUtf8MarkLength;
            if (budget == 0)
                return true; // the budget held the mark alone; a budget of 0 reads it all
        }
    }
    return m_scanRobot->ScanText(text, budget);
}

bool CLQInterpretBase::Start(ILexTokenProvider* provider)
{
    if (!PrepareScan() || provider == nullptr)
        return false;
    m_started = true;
    return m_scanRobot->ScanSource(provider);
}

void CLQInterpretBase::PutToken(int32_t kind, int64_t value)
{
    if (m_syntaxRobot == nullptr && m_robot != nullptr)
        m_syntaxRobot = m_robot->CreateAnalyser(this, 0, 0);
    if (m_syntaxRobot == nullptr) {
        QXV_WARN("no parsing robot: token %d dropped", kind);
        DropToken(kind, value);
        return;
    }
    if (!m_begun) {
        m_begun = true;
        // A failing Begin leaves the robot's error set, so it ignores tokens.
        m_failed = !m_syntaxRobot->Begin() || m_syntaxRobot->GetError() != SyntaxError::None;
    }
    // A robot with its error set ignores the token, and a token that sets the error is not
    // shifted: either way its value is still the reader's. Only Begin clears the error.
    if (!m_failed) {
        m_syntaxRobot->PutToken(kind, value);
        m_failed = m_syntaxRobot->GetError() != SyntaxError::None;
    }
    if (m_failed)
        DropToken(kind, value);
}

void CLQInterpretBase::OnInputEnd() {}

void CLQInterpretBase::DropToken(int32_t, int64_t value)
{
    FreeValueText(value);
}

SyntaxError CLQInterpretBase::Stop(SyntaxEnd again)
{
    if (!m_stopped) {
        m_stopped = true;
        // End is false also when nothing was pending; input that ended inside a token has
        // reached OnError.
        if (m_scanRobot != nullptr)
            (void)m_scanRobot->End();
        OnInputEnd();
        if (m_syntaxRobot != nullptr)
            m_syntaxRobot->End(again);
        m_skip = true;
        m_started = false;
    }
    return GetSyntaxError();
}

SyntaxError CLQInterpretBase::GetSyntaxError() const
{
    return m_syntaxRobot != nullptr ? m_syntaxRobot->GetError() : SyntaxError::None;
}
