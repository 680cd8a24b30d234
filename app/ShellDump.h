#pragma once

#include <nlohmann/json.hpp>

#include "platform/Engine.h"

// The shell's part of the dump: the settings as stored and as applied, the panels in sight, and
// what the game handed to the desktop (links, clipboard text, reminders).
nlohmann::ordered_json DumpShell(const platform::Engine& engine);
