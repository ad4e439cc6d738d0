// The PostScript front end over any bytes, with a notifier that takes zero to three operands
// from the head of the list at each call, chosen from the input, as a drawing reader might:
// whatever the text holds, the scan ends and frees what it collected.
#include <cstddef>
#include <cstdint>
#include <string>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "PA/IPAPostscriptNotifier.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "resource/forms/postscript/CPostscriptParser.h"
#include "resource/forms/postscript/CPostscriptRobot.h"

namespace {

class PostscriptFuzzNotifier final : public IPAPostscriptNotifier
{
public:
    explicit PostscriptFuzzNotifier(uint32_t seed) : m_state(seed | 1u) {}

    int OnOperator(int32_t id, const char* name, IBDValueList* operands) override
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        for (uint32_t k = (m_state + static_cast<uint32_t>(id) + static_cast<uint8_t>(name[0])) % 4; k > 0;
             --k) {
            RefPtr<IBDValue> taken = RefPtr<IBDValue>::Adopt(operands->RemoveHead());
            if (taken)
                (void)taken->GetInt(); // the drawing reader reads what it takes
        }
        return 0;
    }

private:
    uint32_t m_state;
};

CPostscriptRobot& FuzzRobot()
{
    static CPostscriptRobot* robot = [] {
        auto* made = new CPostscriptRobot();
        made->RegisterOperator("translate", 65537);
        made->RegisterOperator("scale", 65538);
        made->RegisterOperator("gsave", 1);
        made->RegisterOperator("grestore", 2);
        made->RegisterOperator("image", 33);
        return made;
    }();
    return *robot;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint32_t seed = static_cast<uint32_t>(size);
    for (size_t k = 0; k < size && k < 8; ++k)
        seed = seed * 31u + data[k];
    PostscriptFuzzNotifier notifier(seed);
    CPostscriptParser parser(&FuzzRobot(), &notifier);
    RefPtr<TestMemoryStream> stream =
        TestMemoryStream::Create(std::string(reinterpret_cast<const char*>(data), size), "rb");
    (void)parser.StartStream(stream.Get(), nullptr);
    return 0;
}
