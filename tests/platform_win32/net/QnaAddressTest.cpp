/*
 * Pins down which texts count as numeric IPv4 addresses and how addresses and peer keys are
 * written.
 */
#include "platform_win32/net/QnaAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(QnaAddressTest, RecognisesIPv4Texts)
{
    struct Case
    {
        const char* text;
        bool accepted;
    };
    // At most four parts, each of up to three digits and no more than 255. Parts may be empty
    // except the last: ".1" passes, "1." does not.
    const Case cases[] = {
        {"10.0.0.1", true},        {"10", true},          {"1.2", true},        {"1..2", true},
        {"255.255.255.255", true}, {"0.0.0.0", true},     {"1.2.3.4.5", false}, {"256.1.1.1", false},
        {"1234.1.1.1", false},     {"1.", false},         {"", false},          {nullptr, false},
        {"1.2.3.256", false},      {"a.b.c.d", false},    {"1.2.3.4 ", false},  {".1", true},
        {"001.002.003.004", true}, {"1.2.3.0004", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ(IsIPv4Text(c.text), c.accepted);
    }
}

TEST(QnaAddressTest, WritesDottedQuadsAndPeerKeys)
{
    EXPECT_EQ(DottedQuad(0x7F000001), "127.0.0.1");
    EXPECT_EQ(DottedQuad(0xC0A80AFF), "192.168.10.255");
    EXPECT_EQ(DottedQuad(0), "0.0.0.0");
    // The leading digit is the TCP flag, which keeps equal addresses of both transports apart.
    EXPECT_EQ(PeerKey(true, "10.0.0.1", 8080), "1_10.0.0.1:8080");
    EXPECT_EQ(PeerKey(false, "127.0.0.1", 65535), "0_127.0.0.1:65535");
}

} // namespace
