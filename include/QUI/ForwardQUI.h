/*
 * Lets headers pass the toolkit's types by pointer without their full definitions.
 */
#pragma once

class IQXVGui;
class IQuiBase;
class IQuiControl;
class IQuiControlX;
class IQuiControlY;
class IQuiContent;
class IQuiControlEvent;
class IQuiControlIterator;
class IQuiConfiger;
class IQuiWindow;
struct QuiEventRecord;
