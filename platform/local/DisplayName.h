#pragma once

#include <string>
#include <string_view>

// The name the platform's screens show for a player: one line of readable text.
namespace platform {

inline constexpr int kDisplayNameMaxCharacters = 20;

// Why the text cannot be a display name, said for a person; "" when it can. Leading and trailing
// spaces are the caller's to trim.
std::string DisplayNameError(std::string_view name);

}  // namespace platform
