#include "board/WinPresentation.h"

#include <utility>

using platform::Node;

void WinPresentation::Play(platform::Tweens& tweens, platform::Image* badge, Node* sparks) {
  Clear();
  tweens_ = &tweens;
  badge_ = badge;
  sparks_ = sparks;
  if (badge_ == nullptr)
    return;
  Node& node = badge_->GetNode();
  node.SetActive(true);
  Track(tweens.Scale(node, {1, 1, 1}, 0.3f).SetEase(platform::Ease::OutExpo).OnComplete([this] {
    if (sparks_ != nullptr)
      sparks_->SetActive(true);
    // Real seconds: the finish doubles the game clock, and the badge should stay as long.
    Track(tweens_
              ->DelayedCall(1.5f,
                            [this] {
                              Track(tweens_->Alpha(*badge_, 0, 0.3f));
                              Track(tweens_->Scale(badge_->GetNode(), {0, 0, 0}, 0.3f)
                                        .SetEase(platform::Ease::OutExpo)
                                        .OnComplete([this] { Clear(); }));
                            })
              .SetUnscaled());
  }));
}

void WinPresentation::Clear() {
  Stop();
  if (badge_ != nullptr) {
    Node& node = badge_->GetNode();
    node.SetActive(false);
    node.localScale = {0, 0, 0};
    badge_->color.a = 1;
  }
  if (sparks_ != nullptr)
    sparks_->SetActive(false);
}

void WinPresentation::Stop() {
  // Killed from a copy: a tween's own completion may be what clears.
  for (platform::Tween& tween : std::exchange(running_, {}))
    tween.Kill();
}

void WinPresentation::Track(platform::Tween tween) {
  // Finished ones go, so a long run of wins keeps the list short.
  std::erase_if(running_, [](const platform::Tween& t) { return !t.IsActive(); });
  running_.push_back(std::move(tween));
}
