#pragma once

namespace engine {

// Gives the pages of heap memory freed so far back to the system where the C library can
// (glibc's malloc_trim); elsewhere it does nothing. Costs about a millisecond on a heap of some
// tens of megabytes, so it is for the moments when much was just freed and no frame is being
// timed, such as a level replaced by the next: without it the allocator keeps the pages of
// every level's peak, scattered through the heap, and the resident size of a long session
// creeps up although the memory in use does not.
void ReleaseFreedMemory();

}  // namespace engine
