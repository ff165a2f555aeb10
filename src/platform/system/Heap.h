// Tunes the C library's allocator for a program that loads and drops many pictures.
#pragma once

namespace platform {

/// All threads and the graphics driver share one heap, so that what a decoder frees serves the next picture
/// and no thread keeps a heap of its own half empty. Each picture and texture has memory of its own, which
/// goes back to the system as soon as it is freed. Of the rest, the heap keeps a few MiB free at its top for
/// the next frame, until `returnFreeMemory`. Call it before any thread is started.
void prepareHeap();

/// Gives back to the system the memory that the heap holds free. Worth its few milliseconds once a screen
/// has let go of its pictures, since a heap does not shrink by itself from the middle.
void returnFreeMemory();

}  // namespace platform
