#pragma once

// The line-end mode of a text an editor keeps: the form a line takes when it is edited, and the
// one every line takes when the user converts the whole text.
namespace platform {

enum LineEndMode { LineEndDos = 0, LineEndUnix = 1 };

} // namespace platform
