#pragma once

#include <cstddef>
#include <cstdint>

// MD5 digests (RFC 1321) with a text form. Each digest has its own context, so concurrent
// digests do not interfere: one made by MD5Create is freed by MD5Finish or MD5FinishText;
// one the caller holds (on the stack, for digests made by the many) is set up by MD5Start
// and ended by MD5End or MD5EndText. A null context makes every function do nothing.
struct MD5Context
{
    uint32_t state[4]; // A, B, C, D
    uint64_t bitCount; // message length in bits, modulo 2^64
    uint8_t block[64]; // the first bitCount / 8 % 64 bytes are pending
};

constexpr size_t kMD5DigestSize = 16;
// Room for the longest text form (32 hexadecimal digits) and its terminator.
constexpr size_t kMD5TextSize = 33;

enum class MD5TextForm : uint8_t
{
    HexLower = 0, // 32 digits
    HexUpper = 1, // 32 digits
    Base64 = 2,   // 22 characters, '-' as 64th character, no padding or line break
};

// A new context, after hashing length bytes at once; null when memory runs out.
MD5Context* MD5Create(const void* bytes, size_t length);
void MD5Update(MD5Context* context, const void* bytes, size_t length);
// Adds the text's bytes without its terminator; null or empty adds nothing.
void MD5UpdateText(MD5Context* context, const char* text);
// The compression of one 64-byte block, without counting its length.
void MD5Transform(MD5Context* context, const uint8_t* block);
// Pads, writes the 16-byte digest into digest (unless null), wipes and frees the context.
void MD5Finish(MD5Context* context, uint8_t* digest);
// MD5Finish, then the digest's text form into output (outputSize bytes, terminated). Too
// small an output receives "" when it has room for that.
void MD5FinishText(MD5Context* context, char* output, size_t outputSize, MD5TextForm form);
// Sets up a context the caller holds for a new digest.
void MD5Start(MD5Context* context);
// Pads and writes the 16-byte digest into digest (unless null); the context is left
// spent, for MD5Start to set up again, and is not wiped: it is the caller's to wipe when
// the message was secret.
void MD5End(MD5Context* context, uint8_t* digest);
// MD5End, then the text form as MD5FinishText writes it.
void MD5EndText(MD5Context* context, char* output, size_t outputSize, MD5TextForm form);
// MD5EndText of count contexts, outputs holding count texts of outputSize bytes one after
// another (null: none written). The same texts, made faster: the last blocks of several
// digests are compressed side by side.
void MD5EndTextMany(MD5Context* contexts, size_t count, char* outputs, size_t outputSize, MD5TextForm form);
