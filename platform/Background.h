#pragma once

// Work that no frame waits for (sounds made ahead of need, pictures painted behind the frames)
// gives way to the frame thread: a busy machine runs the frames first.
namespace platform {

// Lowers the calling thread's priority; threads it starts after inherit it.
void GiveWayToFrames();

}  // namespace platform
