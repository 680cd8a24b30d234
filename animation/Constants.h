/*
 * Compile-time durations, layout sizes and vectors shared by the animation code.
 */
#pragma once

#include "platform/Math.h"

// The game's fixed numbers.
struct Constants {
  static constexpr float MOVE_ANIM_TIME = 0.17f;
  static constexpr float CARD_SIZE_ANIM_SPEED = 0.17f;
  static constexpr float STOCK_ANIM_TIME = 0.125f;
  static constexpr float ANIM_TIME = 0.208f;
  static constexpr float HINT_ANIM_TIME = 0.5f;
  static constexpr float SOUND_LOCK_TIME = 0.075f;
  static constexpr float AUTOCOMPLETE_TIME_SCALE = 2.0f;
  // Negative because CalculateCardsOffset adds it to the card height; a card of 127.7778 units or
  // less would get no positive offset.
  static constexpr float TABLEAU_SPACING = -127.7778f;
  static constexpr float LANDSCAPE_TABLEAU_SPACING = -139.0f;
  // DimScreen multiplies it by topScale / gameScale, so scales of 2 and 1 give 160.
  static constexpr float TOP_BAR_SIZE = 80.0f;

  static constexpr platform::Vec2 vectorZero{0, 0};
  static constexpr platform::Vec2 vectorHalf{0.5f, 0.5f};
  static constexpr platform::Vec3 vectorRight{1, 0, 0};
  static constexpr platform::Vec3 vectorOne{1, 1, 1};
  // The third component is 0, not 1.1: a picked-up card is flattened in depth.
  static constexpr platform::Vec3 vectorZoom{1.1f, 1.1f, 0};
};
