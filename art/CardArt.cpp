/*
 * Builds a list of sprites that hold a name, a design size and a painting closure, so no pixels
 * exist until a sprite's paint is called. The font path is looked up first, since without it the
 * function returns an empty list, backs included. The face closures share one glyph holder, which
 * renders the rank text on its first use; the back closures carry only their design number.
 */
#include "art/CardArt.h"

#include <memory>
#include <mutex>
#include <string>

#include "art/CardBack.h"
#include "art/CardFace.h"
#include "art/TextMask.h"
#include "platform/FontFile.h"
#include "platform/Log.h"

using platform::Log;
using platform::Sprite;
using platform::SpriteRef;

namespace art {
namespace {

// The rank text, rendered by the first face painted, on whichever thread paints it, and kept for
// every face after it at any size. The font is closed again at once.
class SharedGlyphs {
 public:
  explicit SharedGlyphs(std::string fontPath) : fontPath_(std::move(fontPath)) {}

  // call_once makes threads that arrive during the rendering wait for it, so the reference
  // returned is to finished glyphs that no longer change. A font that fails to open is not tried
  // again: the flag is set all the same.
  const FaceGlyphs& Get() {
    std::call_once(rendered_, [this] {
      const TextRasterizer bold(fontPath_);
      if (!bold.IsOpen()) {
        Log::Error("card faces painted without their rank text: the font did not open");
      }
      glyphs_ = RenderFaceGlyphs(bold);
    });
    return glyphs_;
  }

 private:
  std::string fontPath_;
  std::once_flag rendered_;
  FaceGlyphs glyphs_;
};

SpriteRef MakeSprite(std::string name, Sprite::Painter paint) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->width = kCardArtWidth;
  sprite->height = kCardArtHeight;
  sprite->paint = std::move(paint);
  return sprite;
}

}  // namespace

std::vector<SpriteRef> GenerateCardArt() {
  std::string fontPath = platform::FindFontFile(true);
  if (fontPath.empty()) {
    Log::Error("card art not generated: no font for the rank text");
    return {};
  }
  // Each face closure copies this pointer, which keeps the glyphs alive after the function
  // returns. A once_flag can be neither copied nor moved, so the holder has to be shared.
  auto glyphs = std::make_shared<SharedGlyphs>(std::move(fontPath));

  struct SuitName {
    Suit suit;
    const char* name;
  };
  static constexpr SuitName kSuits[] = {{Suit::Clubs, "clubs"},
                                        {Suit::Diamonds, "diamonds"},
                                        {Suit::Hearts, "hearts"},
                                        {Suit::Spades, "spades"}};
  static const char* const kRanks[13] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                         "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
  std::vector<SpriteRef> sprites;
  sprites.reserve(52 + kCardBackCount);
  for (const SuitName& s : kSuits) {
    for (int rank = 1; rank <= 13; ++rank) {
      // Clubs with rank 1 gives "Cards/clubs/clubs_Ace".
      sprites.push_back(
          MakeSprite(std::string("Cards/") + s.name + "/" + s.name + "_" + kRanks[rank - 1],
                     [glyphs, suit = s.suit, rank](int width, int height) {
                       return DrawCardFace(suit, rank, glyphs->Get(), width, height).ToArgb();
                     }));
    }
  }
  for (int design = 0; design < kCardBackCount; ++design) {
    sprites.push_back(MakeSprite(
        "Cards/covers/Cover" + (design == 0 ? "" : std::to_string(design)),
        [design](int width, int height) { return DrawCardBack(design, width, height).ToArgb(); }));
  }
  return sprites;
}

}  // namespace art
