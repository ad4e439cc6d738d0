/*
 * Lets headers name these interfaces by pointer; calling them or converting to a base needs the
 * full definition.
 */
#pragma once

class IPADocumentFactory;
class IPAParser;
class IPAParserFactory;
class IPAQuiFormFactory;
class IPAVectorFactory;
