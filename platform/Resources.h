#pragma once

#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

// Templates (functions that build a node tree) and images and sounds, registered under the paths
// the game asks for. A path that nothing was registered under logs a line and answers nothing.
namespace platform {

class Node;

// Builds a tree as the last child of `parent` and answers its root.
using Template = std::function<Node&(Node& parent)>;

class Resources {
 public:
  void AddTemplate(std::string path, Template build);
  void AddSprite(SpriteRef sprite);  // under its name
  void AddClip(AudioClipRef clip);   // under its name
  // Registers a clip under each of `names` at once and has `make` make them on a worker; it
  // answers clips by those names. A scene takes such a clip as any other, and the first to play
  // it waits for it, so sounds cost nothing before something needs them. A name `make` leaves
  // out stays a clip without samples, which plays nothing.
  void AddClipsMadeLater(std::vector<std::string> names,
                         std::function<std::vector<AudioClipRef>()> make);

  SpriteRef LoadSprite(std::string_view path) const;
  AudioClipRef LoadClip(std::string_view path) const;
  bool HasTemplate(std::string_view path) const;

  // A new instance of a template under `parent`; its components are created once the whole tree
  // stands. nullptr when there is no such template.
  Node* Instantiate(std::string_view path, Node& parent) const;
  // The same, placed at a world position and rotation before its components are created.
  Node* Instantiate(std::string_view path, Node& parent, Vec3 worldPosition,
                    Quat worldRotation) const;

 private:
  std::map<std::string, Template, std::less<>> templates_;
  std::map<std::string, SpriteRef, std::less<>> sprites_;
  std::map<std::string, AudioClipRef, std::less<>> clips_;
  std::vector<std::future<void>> making_;  // each waits, when the resources go, for its worker
};

}  // namespace platform
