#pragma once

class ILexCondition;
class ILexRobot;
class ILexScanNotifier;
class ILexScanner;
class ILexScannerCondition;
class ILexScannerGrammar;
class ILexScannerInformation;
class ILexScannerManual;
class ILexScannerRegular;
class ILexRunProvider;
class ILexTokenProvider;

class ISyntaxAnalysis;
class ISyntaxAnalysisConflicter;
class ISyntaxAnalysisNotifier;
class ISyntaxRobot;
class ISyntaxTree;
class ISyntaxTreeIterator;

// Handles that the scanner interfaces hand out; their classes belong to the parsing library.
class CLexTokenMachine;
struct CLexPartitionClass;

// Grammar symbols, productions, tree nodes and nested lookahead tables are classes of the
// parsing library; callers hold plain pointers to them and hand them back to the interface
// that gave them out.
class CSymbolLLData;
class CSymbolVBase;
class CSyntaxFormular;
class CSyntaxTreeNode;
