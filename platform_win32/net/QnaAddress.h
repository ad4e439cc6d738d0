#pragma once

#include <cstdint>
#include <string>

// IPv4 texts as the net system reads and writes them.

// At most three dots; each group of at most three digits, the value read so far at each
// dot (an empty group counts 0) at most 255; the text ends in a non-empty group of at
// most 255. So "10", "1.2" and "1..2" pass; "1.2.3.4.5", "256.1.1.1" and "1." do not.
bool IsIPv4Text(const char* text);
// "a.b.c.d" of an address in host byte order (a the most significant byte).
std::string DottedQuad(uint32_t hostOrderAddress);
// The key of a peer in a node's table: "<0|1>_<dotted quad>:<port>".
std::string PeerKey(bool tcp, const char* dottedQuad, uint16_t port);
