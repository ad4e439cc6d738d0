#pragma once

class CLQBDXml;
class ICOByteStream;

// Writes the document as XML text (see note [XML writing] in the .cpp); both borrowed.
// False, with nothing written, when a name is no XML name or an instruction text holds
// "?>", or when memory runs out.
[[nodiscard]] bool WriteXmlDocument(CLQBDXml* document, ICOByteStream* stream);
