#pragma once

#include <string>

// The local player's picture until one is chosen: drawn once into the data folder, and the
// file:// URL the platform gives for it ("" when it cannot be written, logged).
std::string DefaultAvatarUrl(const std::string& dataDir);
