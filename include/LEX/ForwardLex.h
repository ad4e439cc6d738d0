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
class ILexTokenProvider;

// Handles that the scanner interfaces hand out; their classes belong to the parsing library.
class CLexTokenMachine;
struct CLexPartitionClass;
