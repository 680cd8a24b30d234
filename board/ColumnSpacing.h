#pragma once

// How far apart a column lays its cards in the height it has below its top edge. While there is
// room, face-down cards lie `faceDown` apart and face-up ones `faceUp` apart. A column that grows
// closes up its face-up cards first, down to `readable` (a strip that still shows a card's rank
// and suit), then all its steps alike, so that its last card always ends within `room`.
struct ColumnSpacing {
  float cardHeight = 0;
  float faceDown = 0;
  float faceUp = 0;
  float readable = 0;
  float room = 0;  // 0: no limit, the steps never close up

  struct Steps {
    float faceDown = 0;
    float faceUp = 0;
  };
  // For a column of `faceDownCards` face-down cards under `faceUpCards` face-up ones. The first
  // face-up card lies one face-down step below the last face-down one.
  Steps For(int faceDownCards, int faceUpCards) const;
};
