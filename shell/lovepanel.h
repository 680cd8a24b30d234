#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Tweens.h"

// A prompt panel (the welcome, the request for a rating): each opening fades its backdrop in and
// then scales its content up; its close control scales the content away, fades the backdrop out
// and puts the panel away. Each step takes 0.4 s; the backdrop opens fully opaque.
class lovepanel : public platform::Component {
 public:
  platform::Image* lovepanelobject = nullptr;  // its own backdrop, taken at creation
  platform::Node* lovepanelimage = nullptr;
  platform::Color originalColor;
  platform::Color transparentColor;
  platform::Color opaqueColor;

  void closelove();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  virtual float Duration() const { return 0.4f; }
  // False: the scene sets `opaqueColor`.
  virtual bool OpensOpaque() const { return true; }

 private:
  void animate1();
  void closelove2();
  void closeComplete();

  platform::Tween step_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
