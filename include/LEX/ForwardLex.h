#pragma once

class ILexCondition;
class ILexRobot;
class ILexScanNotifier;
class ILexTokenProvider;
