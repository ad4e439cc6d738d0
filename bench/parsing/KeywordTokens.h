#pragma once

#include <cstddef>

#include "bench/parsing/XmlTokens.h"

// The keyword token set of the scanner-building benchmark: 200 keywords (token ids 1 to
// 200 in this order), then identifiers, numbers, blank runs and punctuation. KeywordTokens.l
// holds the same rules for flex; the benchmark checks that both scanners agree.
enum KeywordToken : int
{
    kKeywordCount = 200,
    kIdentifier = 201,
    kInteger = 202,
    kBlankRun = 203,
    kPunctuation = 204,
};

inline constexpr const char* kKeywords[kKeywordCount] = {
    "if",       "in",       "do",       "for",      "int",      "new",      "end",      "else",
    "case",     "char",     "while",    "return",   "break",    "switch",   "struct",   "static",
    "const",    "class",    "public",   "private",  "astrent",  "unmo",     "lodolo",   "doof",
    "vi",       "prchdi",   "we",       "senawa",   "reke",     "doinp",    "thdo",     "absita",
    "tatith",   "haabl",    "poshel",   "loerstmi", "geso",     "asch",     "ridisoca", "algosa",
    "misoel",   "carof",    "zemoas",   "paliin",   "bean",     "incaimmo", "exofto",   "neunmi",
    "rotabe",   "fias",     "to",       "lo",       "poofonp",  "diun",     "aspede",   "siwh",
    "mo",       "it",       "gest",     "dowit",    "wh",       "exyoofle", "armeh",    "enwh",
    "chsh",     "weitpa",   "la",       "sive",     "nabewe",   "enhey",    "prtr",     "shat",
    "wa",       "vel",      "riexup",   "hayat",    "sewhca",   "ma",       "trqu",     "roale",
    "almayo",   "wionle",   "ur",       "deupsica", "po",       "pior",     "eny",      "hael",
    "palis",    "wainarw",  "prnoal",   "chante",   "gohage",   "upca",     "lid",      "untiri",
    "wi",       "yahe",     "whhe",     "rosohau",  "ratianvi", "shwelitr", "vimeshpr", "dit",
    "upquf",    "wiisla",   "co",       "fataqupi", "whtaa",    "altafo",   "fimeer",   "netr",
    "yora",     "alkevaim", "acer",     "unor",     "piuprare", "ca",       "papef",    "pema",
    "orhaof",   "tiarro",   "toco",     "of",       "exzewe",   "exva",     "selon",    "upletea",
    "soweinno", "neabpi",   "trex",     "veel",     "armepali", "meloexv",  "tipeac",   "namis",
    "keorth",   "lapien",   "le",       "wifidilo", "sarasaw",  "el",       "oru",      "fazeprup",
    "lafi",     "acupel",   "erreretr", "detoco",   "vaup",     "ougosa",   "hego",     "gozeta",
    "stsowe",   "shdoante", "unfipipe", "nahata",   "sihe",     "enke",     "veroou",   "exunen",
    "tape",     "wahe",     "quriab",   "at",       "whte",     "tido",     "dean",     "mapid",
    "nae",      "imneelv",  "moveun",   "devataab", "wina",     "tediathe", "nemi",     "vamo",
    "capo",     "facoin",   "hesestel", "re",       "fawhnag",  "fiti",     "erere",    "onstlo",
    "keto",     "qukeito",  "pipiquwe", "domoex",   "orge",     "ya",       "upsa",     "whinwh",
    "ofupwato", "isth",     "exo",      "leoner",   "poou",     "prri",     "urwi",     "vielco",
};

// Scans size bytes of text with the flex scanner of the same rules. buffer holds the text
// followed by two NUL bytes, as flex's in-place scanning wants.
TokenTally FlexScanKeywords(char* buffer, size_t size);
