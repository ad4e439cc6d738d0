#pragma once

class IBDXml;
class ICOByteStream;

// Writes the document, of any IBDXml implementation, as XML text (see note [XML writing]
// in the .cpp); both borrowed. False, with nothing written, when a name is no XML name or
// an instruction text holds "?>", when the document's tree cannot be walked or when memory
// runs out.
[[nodiscard]] bool WriteXmlDocument(IBDXml* document, ICOByteStream* stream);
