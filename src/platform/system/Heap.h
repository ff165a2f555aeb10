// Tunes the C library's allocator for a program that loads and drops many pictures.
#pragma once

namespace platform {

/// Touching fresh memory, a small page at a time, costs more than decoding a picture into it. After this
/// call all threads and the graphics driver share one heap, of huge pages where the system has them, and
/// what one screen frees serves the next. Call it before any thread is started.
void prepareHeap();

}  // namespace platform
