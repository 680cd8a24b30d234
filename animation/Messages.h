#pragma once

#include "platform/Message.h"

// Every operation the game reaches by name: messages sent to a node or broadcast to a subtree,
// and delayed calls. Misspelling one fails to compile.
namespace msg {

inline constexpr platform::MessageName ResetState{"ResetState"};
inline constexpr platform::MessageName ActivateExtraZone{"ActivateExtraZone"};
inline constexpr platform::MessageName DeactivateExtraZone{"DeactivateExtraZone"};
inline constexpr platform::MessageName LockZone{"LockZone"};
inline constexpr platform::MessageName RefreshZone{"RefreshZone"};
inline constexpr platform::MessageName SetLastGoodParametres{"SetLastGoodParametres"};
inline constexpr platform::MessageName UnlockCard{"UnlockCard"};
inline constexpr platform::MessageName StopCardAnim{"StopCardAnim"};
inline constexpr platform::MessageName StopHintMode{"StopHintMode"};
inline constexpr platform::MessageName StartAutocomplete{"StartAutocomplete"};
// The board has every tableau card face up and stock and waste empty: it finishes itself.
inline constexpr platform::MessageName BoardFinishesItself{"BoardFinishesItself"};

// Delayed calls.
inline constexpr platform::MessageName UnlockZone{"UnlockZone"};
inline constexpr platform::MessageName RefreshThisZone{"RefreshThisZone"};
inline constexpr platform::MessageName UnlockBoard{"UnlockBoard"};
inline constexpr platform::MessageName RunOnReverseCallback{"RunOnReverseCallback"};
inline constexpr platform::MessageName Refresh{"Refresh"};
inline constexpr platform::MessageName RefreshCardsPos{"RefreshCardsPos"};
inline constexpr platform::MessageName autoauto{"autoauto"};
inline constexpr platform::MessageName LoadNonRewardedAd{"LoadNonRewardedAd"};

}  // namespace msg
