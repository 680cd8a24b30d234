#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Sprite.h"

// The profile frame around the player's picture: the equipped one, and a new one at once when the
// player equips another. A stored number with no frame shows the default frame.
class framesprite : public platform::Component, public platform::OnePerScene<framesprite> {
 public:
  std::vector<platform::SpriteRef> sprites;  // by the "profile" number; 0 the default frame
  int frameprofile = 0;

  void updateframeprof();

 protected:
  void OnStart() override { updateframeprof(); }
};

// The table's background: the equipped one, read when the picture is made. A stored number with
// no background shows the default one.
class customsprite : public platform::Component {
 public:
  std::vector<platform::SpriteRef> candyimages;  // by the "bgnumber" number; 0 the default felt
  platform::Image* ball = nullptr;
  int customcandyimage = 0;

 protected:
  void OnCreate() override { Show(); }
  void OnStart() override { Show(); }

 private:
  void Show();
};

// The entry of `pictures` at `number`, or the default look (entry 0) for a number it lacks.
platform::SpriteRef PictureAt(const std::vector<platform::SpriteRef>& pictures, int number);
