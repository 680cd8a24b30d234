/*
 * Shows the equipped profile frame and table background by reading each family's number from the
 * store and letting PictureAt turn it into a sprite.
 */
#include "progression/framesprite.h"

#include "platform/Engine.h"
#include "platform/Node.h"
#include "progression/Unlockables.h"

platform::SpriteRef PictureAt(const std::vector<platform::SpriteRef>& pictures, int number) {
  if (pictures.empty())
    return nullptr;
  // With 4 pictures, 3 is the last valid number; 4 or -1 gives entry 0.
  if (number < 0 || static_cast<std::size_t>(number) >= pictures.size())
    return pictures.front();
  return pictures[static_cast<std::size_t>(number)];
}

void framesprite::updateframeprof() {
  frameprofile = GetEngine().Store().GetInt(cosmetics::kFrames, 0);
  if (auto* image = GetNode().GetComponent<platform::Image>())
    image->sprite = PictureAt(sprites, frameprofile);
}

void customsprite::Show() {
  customcandyimage = GetEngine().Store().GetInt(cosmetics::kBackgrounds, 0);
  // An assigned ball takes precedence over the node's own image.
  platform::Image* image = ball != nullptr ? ball : GetNode().GetComponent<platform::Image>();
  if (image != nullptr)
    image->sprite = PictureAt(candyimages, customcandyimage);
}
