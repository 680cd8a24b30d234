#include "scenes/MenuScene.h"

#include <string>
#include <utility>

#include "match/MenuManager.h"
#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "platform/Particles.h"
#include "scenes/BoardArt.h"
#include "scenes/MenuNodes.h"
#include "scenes/SceneNodes.h"
#include "scenes/ShellPanels.h"
#include "shell/MainFunctions.h"
#include "shell/MusicToggle.h"
#include "shell/SettingsPamel.h"
#include "shell/audiomanager.h"

using namespace platform;
using namespace scene_nodes;
using namespace menu_nodes;

namespace {

// Layout units of the portrait screen, inside the title's group; the group is placed whole.
constexpr float kTitleY = 150;
constexpr float kRibbonY = -60;
constexpr float kFanY = -410;
constexpr float kCrownY = 395;
constexpr float kCrownStartY = 860;  // just above the top of the screen, in either shape

// The menu music starts with the screen and loops until the screen goes.
class MenuMusic : public Component {
 protected:
  void OnStart() override {
    if (auto* player = GetNode().GetComponent<AudioPlayer>())
      player->Play();
  }
};

Node& Picture(Node& parent, std::string name, const Resources& resources, std::string_view sprite,
              Vec2 size, float y) {
  Node& node = Placed(parent, std::move(name), {0.5f, 0.5f}, size, {0, y});
  Decoration(node, resources.LoadSprite(sprite), Color::White());
  return node;
}

// Glints that come and go over the wordmark.
void Sparkles(ParticleSystem& effect, const Resources& resources) {
  effect.sprite = resources.LoadSprite("Menu/sparkle");
  effect.burst = 10;
  effect.rate = 9;
  effect.maxParticles = 40;
  effect.lifetime = {0.7f, 1.3f};
  effect.speed = {4, 18};
  effect.spread = 360;
  effect.area = {900, 250};
  effect.size = {60, 120};
  effect.endSize = 0.2f;
  effect.spin = {-60, 60};
  effect.startColor = {1, 0.97f, 0.82f, 1};
  effect.endColor = {1, 0.8f, 0.35f, 0.4f};
  effect.fadeIn = 0.35f;
  effect.seed = 7;
}

// Gold dust rising from the hand of cards, a first puff and then a steady drift.
void Glitter(ParticleSystem& effect, const Resources& resources) {
  effect.sprite = resources.LoadSprite("Menu/sparkle");
  effect.burst = 24;
  effect.rate = 7;
  effect.maxParticles = 80;
  effect.lifetime = {1.6f, 3.2f};
  effect.speed = {50, 150};
  effect.direction = 90;
  effect.spread = 70;
  effect.area = {620, 60};
  effect.gravity = {0, -14};
  effect.size = {24, 52};
  effect.endSize = 0.3f;
  effect.rotation = {0, 90};
  effect.startColor = board_art::kGold;
  effect.endColor = {1, 0.7f, 0.25f, 0};
  effect.fadeIn = 0.15f;
  effect.seed = 11;
}

}  // namespace

void BuildMenuScene(Scene& scene) {
  const Resources& resources = scene.GetEngine().resources;
  MenuCanvas screen = CreateMenuCanvas(scene, "MenuCanvas");

  // The title and its parts, left of the controls in landscape.
  Node& title =
      Group(screen, "Title", {{0.5f, 0.5f}, {0, 250}, 1}, {{0.5f, 0.5f}, {-410, 30}, 0.8f});
  Decoration(Placed(title, "Rays", {0.5f, 0.5f}, {1500, 1500}, {0, kTitleY}),
             resources.LoadSprite("Menu/rays"), White(0.9f));
  Node& fan = Picture(title, "CardFan", resources, "Menu/cardfan", {902, 616}, kFanY);
  Node& ribbon = Picture(title, "Subtitle", resources, "Menu/subtitle", {820, 130}, kRibbonY);
  Node& wordmark = Picture(title, "TitleImage", resources, "Menu/title", {1000, 340}, kTitleY);
  wordmark.AddComponent<FadeGroup>();
  Node& crown = Picture(title, "Crown", resources, "Menu/crown", {300, 230}, kCrownY);
  Node& origin = Placed(title, "CrownOrigin", {0.5f, 0.5f}, {0, 0}, {0, kCrownStartY});
  Node& glitter = Placed(title, "particless2", {0.5f, 0.5f}, {0, 0}, {0, kFanY + 120});
  Glitter(glitter.AddComponent<ParticleSystem>(), resources);
  glitter.SetActive(false);
  Node& sparkles = Placed(title, "particless", {0.5f, 0.5f}, {0, 0}, {0, kTitleY});
  Sparkles(sparkles.AddComponent<ParticleSystem>(), resources);
  sparkles.SetActive(false);

  Node& node = screen.root.AddChild("MenuManager");
  node.AddComponent<AudioPlayer>();
  Node& music = screen.root.AddChild("Music");
  auto& bgmusic = music.AddComponent<AudioPlayer>();
  bgmusic.clip = resources.LoadClip("Sounds/menu_music");
  bgmusic.loop = true;
  music.AddComponent<MenuMusic>();

  auto& menu = node.AddComponent<MenuManager>();
  menu.image2 = &wordmark;
  menu.image3 = &fan.AddComponent<FadeGroup>();
  menu.image4 = &ribbon.AddComponent<FadeGroup>();
  menu.image5 = &crown;
  menu.originpoint = &origin;
  menu.particless = &sparkles;
  menu.particless2 = &glitter;
  menu.sound2 = resources.LoadClip("Sounds/menu_intro");
  menu.buttonsound = resources.LoadClip("Sounds/menu_button");
  menu.hapticc = HapticEffect::Medium;
  menu.bgmusic = &bgmusic;
  // A tap on the wordmark brings its glints out at once.
  wordmark.GetComponent<Image>()->receivesInput = true;
  wordmark.AddComponent<Button>().AddListener([&menu] { menu.particlessenable(); });

  // The controls, under the title in portrait, beside it in landscape.
  Node& controls =
      Group(screen, "Controls", {{0.5f, 0.5f}, {0, -600}, 1}, {{0.5f, 0.5f}, {520, -20}, 1});
  Control(controls, "PlayButton", "Menu/goldbutton", {600, 160}, {0, 40}, "PLAY", 76, kOnGold,
          [&menu] {
            menu.playaudio();
            menu.PressPlayButton();
          });
  Node& treasures = Control(controls, "TreasuresButton", "Menu/glassbutton", {520, 120}, {0, -140},
                            "Treasures", 46, kPaleGold, [&menu] {
                              menu.playaudio();
                              menu.loadtreasures();
                            });
  treasures.Find("Label")->SetAnchoredPosition({34, 3});
  Decoration(Placed(treasures, "Gift", {0, 0.5f}, {70, 70}, {92, 4}), board_art::Get().gift, kGold);

  // What a tournament match is, in a line: under the controls, or over them in landscape.
  Node& tagline = Group(screen, "Tagline", {{0.5f, 0}, {0, 90}, 1}, {{0.5f, 0.5f}, {520, 230}, 1});
  Text& line = Label(Placed(tagline, "Text", {0.5f, 0.5f}, {900, 60}, {0, 0}),
                     "Same deal. Same clock. Best score wins.", 36);
  line.color = {kPaleGold.r, kPaleGold.g, kPaleGold.b, 0.8f};

  // The stored volumes, the settings in the top corner, and the first launches' prompts over all.
  auto& audio = node.AddComponent<audiomanager>();
  audio.bgmusic = &bgmusic;
  audio.sfxaudios = {node.GetComponent<AudioPlayer>()};
  auto& shell = node.AddComponent<MainFunctions>();
  Node& corner = Group(screen, "Corner", {{1, 1}, {-80, -80}, 1}, {{1, 1}, {-80, -80}, 1});
  Node& settings = shell_panels::BuildSettingsPanel(screen.root, &bgmusic, shell).GetNode();
  shell_panels::RoundControl(corner, "SettingsButton", "⚙", {0.5f, 0.5f}, {0, 0},
                             [&settings, &menu] {
                               menu.playaudio();
                               settings.SetActive(true);
                             });
  shell.welcomepanel = &shell_panels::BuildWelcomePanel(screen.root);
  shell.rate2 = &shell_panels::BuildRatePanel(screen.root, shell);
  node.AddComponent<MusicToggle>().music = &bgmusic;
}
