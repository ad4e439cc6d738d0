/*
 * Lets headers pass the socket interfaces by pointer without including their definitions.
 */
#pragma once

class IQnaNetSystem;
class IQnaNoder;
class IQnaSurface;
