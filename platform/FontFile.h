#pragma once

#include <string>

namespace platform {

// Path of DejaVu Sans (or its bold face): BRINDLE_FONT_DIR first, so a machine without the Debian
// package can point at a copy, then the Debian location. Empty, with one log line, when neither
// holds the file.
std::string FindFontFile(bool bold);

}  // namespace platform
