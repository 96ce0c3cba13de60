// <windows.h> as the backend uses it: ANSI calls spelt out (the display text
// and the title are 8-bit ANSI text), no min/max macros.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <windows.h>
