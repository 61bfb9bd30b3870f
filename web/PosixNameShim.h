// Included before every source of the browser build. The C library there declares Linux's
// splice() in <fcntl.h> whenever _GNU_SOURCE is on (which C++ needs), and that global function
// would clash with the game's namespace `splice`. The header is read once here with the
// function renamed; its include guard keeps the plain name from being declared later.
#pragma once
#define splice splice_system_call
#include <fcntl.h>
#undef splice
