#pragma once

class ICOByteStream;
