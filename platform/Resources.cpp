/*
 * Keeps maps from path to template, image and sound; registering under a taken path replaces the
 * entry, and loading goes through one helper that warns on a miss. Instantiating holds a creation
 * batch open while the template builds its tree. Sounds made later are entered first as clips
 * without samples, which a worker then fills.
 */
#include "platform/Resources.h"

#include <algorithm>

#include "platform/Background.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace platform {
namespace {

// Answers by value, so Instantiate runs its own copy of a template even if the builder registers
// that path again. A miss gives an empty value, which Instantiate tests for.
template <class Map>
typename Map::mapped_type Lookup(const Map& map, std::string_view path, const char* kind) {
  const auto it = map.find(path);
  if (it != map.end())
    return it->second;
  Log::Warning(std::string("No ") + kind + " resource at \"" + std::string(path) + "\"");
  return {};
}

}  // namespace

void Resources::AddTemplate(std::string path, Template build) {
  templates_[std::move(path)] = std::move(build);
}

void Resources::AddSprite(SpriteRef sprite) {
  const std::string name = sprite->name;
  sprites_[name] = std::move(sprite);
}

void Resources::AddClip(AudioClipRef clip) {
  const std::string name = clip->name;
  clips_[name] = std::move(clip);
}

// The future from std::async is kept in `making_`, since dropping it would block here until the
// worker had finished.
void Resources::AddClipsMadeLater(std::vector<std::string> names,
                                  std::function<std::vector<AudioClipRef>()> make) {
  std::promise<void> made;
  const std::shared_future<void> ready = made.get_future().share();
  std::vector<std::shared_ptr<AudioClip>> pending;
  for (std::string& name : names) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->made = ready;
    clips_[clip->name] = clip;
    pending.push_back(std::move(clip));
  }
  // Nothing reads a pending clip's samples before `made` is set, and nothing writes them after.
  making_.push_back(std::async(
      std::launch::async,
      [pending = std::move(pending), make = std::move(make), made = std::move(made)]() mutable {
        GiveWayToFrames();
        for (const AudioClipRef& clip : make()) {
          // Clips are matched by name: with a and b registered and b and c made, b is filled and c
          // is dropped.
          const auto it = std::find_if(pending.begin(), pending.end(),
                                       [&](const auto& p) { return p->name == clip->name; });
          if (it == pending.end())
            continue;
          (*it)->sampleRate = clip->sampleRate;
          (*it)->samples = clip->samples;
        }
        made.set_value();
      }));
}

SpriteRef Resources::LoadSprite(std::string_view path) const {
  return Lookup(sprites_, path, "image");
}

AudioClipRef Resources::LoadClip(std::string_view path) const {
  return Lookup(clips_, path, "sound");
}

bool Resources::HasTemplate(std::string_view path) const {
  return templates_.contains(path);
}

Node* Resources::Instantiate(std::string_view path, Node& parent) const {
  const Template build = Lookup(templates_, path, "template");
  if (!build)
    return nullptr;
  CreationBatch batch(parent.GetScene());
  return &build(parent);
}

Node* Resources::Instantiate(std::string_view path, Node& parent, Vec3 worldPosition,
                             Quat worldRotation) const {
  const Template build = Lookup(templates_, path, "template");
  if (!build)
    return nullptr;
  // Placement happens while this batch is open, so OnCreate already sees the final position and
  // rotation.
  CreationBatch batch(parent.GetScene());
  Node& root = build(parent);
  root.SetPosition(worldPosition);
  root.SetRotation(worldRotation);
  return &root;
}

}  // namespace platform
