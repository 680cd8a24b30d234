/*
 * Drives the headless game with short scripts and checks what the settings do to the stored keys,
 * the volumes, the haptics and the panel's own nodes. Each test builds a fresh Shell, puts stored
 * values in place before the first script line, plays scripts and then reads the JSON dump anew,
 * since a dump is a copy that later steps do not change. The music test builds a bare engine by
 * hand instead, to control its track list and its random values. The script test runs
 * ScenarioRunner directly, because Shell::Play takes a failing script for a failed test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/local/LocalTournament.h"
#include "scenes/BoardArt.h"
#include "shell/SettingsPamel.h"
#include "shell/randommusic.h"
#include "tests/shell/ShellFixture.h"

namespace {

// The reference points into the shell's scene, so it must not be used after the shell is gone.
SettingsPamel& Panel(Shell& shell) {
  return *shell.Node("SettingsPanel").GetComponent<SettingsPamel>();
}

TEST(SettingsTest, AFirstRunPlaysAtFullVolumeWithHapticsOnAndTheSwitchShowsOn) {
  Shell shell;
  // The wait of 1 s outlasts the opening, which takes three steps of 0.2 s.
  shell.Play("settle\nbutton settings\nwait 1\n");
  const auto state = shell.State();
  EXPECT_EQ(state["volumes"]["music"], 1);
  EXPECT_EQ(state["volumes"]["sfx"], 1);
  EXPECT_EQ(state["volumes"]["musicSource"], 1);
  EXPECT_TRUE(state["settings"]["shown"]);
  EXPECT_EQ(state["settings"]["music"], 1) << "the sliders start from the platform's volumes";
  EXPECT_EQ(state["settings"]["effects"], 1);
  EXPECT_TRUE(state["hapticsOn"]);
  EXPECT_EQ(shell.Node("HapticSwitch").GetComponent<platform::Image>()->sprite,
            board_art::Get().switchOn);
  // Every effect source of the board plays at the stored volume.
  for (const auto& played :
       dynamic_cast<const platform::RecordingAudioBackend&>(shell.Engine().Audio()).History())
    EXPECT_EQ(played.volume, 1) << played.clip;
}

TEST(SettingsTest, SavingStoresBothVolumesTellsThePlatformAndClosesThePanelStepByStep) {
  Shell shell;
  shell.Play(
      "settle\nbutton settings\nwait 1\nslider music 0.3\nslider effects 0.8\nbutton save\n");
  SettingsPamel& panel = Panel(shell);
  auto state = shell.State();
  EXPECT_EQ(state["keys"]["music_volume"], 0.3);
  EXPECT_EQ(state["keys"]["sfx_volume"], 0.8);
  EXPECT_EQ(state["volumes"]["platformMusic"], 0.3);
  EXPECT_EQ(state["volumes"]["platformEffects"], 0.8);
  EXPECT_EQ(state["volumes"]["musicSource"], 0.3) << "the panel's own music at once";
  // The save control goes first, then the content, then the backdrop: 0.2 s each.
  shell.Play("wait 0.22\n");
  // The waits add up to 0.22, 0.42 and 0.64 s, so each check falls just after one step has ended.
  // At 0.42 s the content is gone but the backdrop has only begun to fade, so the panel still
  // counts as shown; only past 0.6 s is it hidden.
  EXPECT_FLOAT_EQ(panel.playbutton->localScale.x, 0);
  EXPECT_GT(panel.settingsimage->localScale.x, 0);
  shell.Play("wait 0.2\n");
  EXPECT_FLOAT_EQ(panel.settingsimage->localScale.x, 0);
  EXPECT_GT(panel.settingspanel->color.a, 0);
  EXPECT_TRUE(shell.State()["settings"]["shown"]);
  shell.Play("wait 0.22\n");
  EXPECT_FALSE(shell.State()["settings"]["shown"]);

  // The game's sources take the stored volumes when the next scene's audio manager starts.
  shell.Play("button settings\nwait 1\n");
  EXPECT_EQ(shell.State()["settings"]["music"], 0.3) << "from the platform, which was told";
}

TEST(SettingsTest, TheOpeningFadesTheBackdropThenScalesTheContentThenTheSaveControl) {
  Shell shell;
  shell.Play("settle\nbutton settings\n");
  SettingsPamel& panel = Panel(shell);
  // Checked with no wait after the button, while the backdrop is still short of its full alpha and
  // the content has not begun to grow. The waits below then stop at 0.2, 0.4 and 0.6 s, the end of
  // each step.
  EXPECT_LT(panel.settingspanel->color.a, panel.opaqueColor.a);
  EXPECT_FLOAT_EQ(panel.settingsimage->localScale.x, 0);
  shell.Play("wait 0.2\n");
  EXPECT_FLOAT_EQ(panel.settingspanel->color.a, panel.opaqueColor.a);
  shell.Play("wait 0.2\n");
  EXPECT_FLOAT_EQ(panel.settingsimage->localScale.x, 1);
  EXPECT_LT(panel.playbutton->localScale.x, 1);
  shell.Play("wait 0.2\n");
  EXPECT_FLOAT_EQ(panel.playbutton->localScale.x, 1);
}

TEST(SettingsTest, TogglingTwiceStoresOffThenOnRaisesTheEventAndGatesTheGamesHaptics) {
  Shell shell;
  shell.Play("settle\nbutton settings\nwait 1\n");
  std::vector<bool> raised;
  // Added once the panel is open, so the vector holds only the toggles made below. The switch
  // starts on, hence off first and then on.
  Panel(shell).OnToggleStateChanged.push_back([&raised](bool on) { raised.push_back(on); });
  shell.Play("button haptic\n");
  shell.Play("button haptic\n");
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
  EXPECT_EQ(shell.State()["keys"]["haptic"], 1);
  EXPECT_TRUE(shell.State()["hapticsOn"]);
  // A third toggle leaves the switch off, which the rest of the test needs.
  shell.Play("button haptic\n");
  EXPECT_EQ(shell.State()["keys"]["haptic"], 0);
  EXPECT_FALSE(shell.State()["hapticsOn"]);
  EXPECT_EQ(shell.Node("HapticSwitch").GetComponent<platform::Image>()->sprite,
            board_art::Get().switchOff);

  // With the switch off, the summary's haptics are not felt.
  shell.Play("button save\nwait 1\n");
  // Counted after the panel has closed, so a rise could come only from ending the match and its
  // summary.
  const auto before = shell.State()["hapticsPlayed"];
  shell.Play("button endgame\nwait 1\nbutton endgame-confirm\nwait 10\n");
  EXPECT_EQ(shell.State()["hapticsPlayed"], before);
}

TEST(SettingsTest, AStoredHapticOtherThanZeroOrOneChangesNothingAndZeroTurnsTheSwitchOff) {
  struct Case {
    int stored;
    bool on;
  };
  // Only 0 turns the switch off; 7 and -1 leave it on, as it is on a first run.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{7, true}, Case{-1, true}}) {
    Shell shell;
    // Written before the first script line, so the value is already there when the game reads its
    // settings.
    shell.Engine().Store().SetInt(SettingsPamel::kHapticKey, c.stored);
    shell.Play("settle\nbutton settings\nwait 1\n");
    const auto dump = shell.Dump();
    EXPECT_EQ(dump["shell"]["hapticsOn"], c.on) << c.stored;
    EXPECT_EQ(Panel(shell).isOn, c.on) << c.stored;
    // The log shows the number as it was stored, 7 for instance, even where the switch ignores it.
    EXPECT_NE(dump["log"].dump().find("Haptic is " + std::to_string(c.stored)), std::string::npos);
  }
}

TEST(SettingsTest, AStoredVolumeOutsideTheRangeIsHeldToIt) {
  struct Case {
    float stored;
    double applied;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 3 is held to 1 and -1 to 0, while 0.25 passes unchanged. NaN needs a rule of its own, since
  // every ordered comparison with it is false and a plain clamp would let it through; it becomes
  // full volume. 0.25 is exact in binary, so the float stored and the double expected are equal.
  for (const Case c : {Case{3, 1}, Case{-1, 0}, Case{nan, 1}, Case{0.25f, 0.25}}) {
    Shell shell;
    shell.Engine().Store().SetFloat(SettingsPamel::kMusicKey, c.stored);
    shell.Engine().Store().SetFloat(SettingsPamel::kSfxKey, c.stored);
    shell.Play("settle\n");
    const auto volumes = shell.State()["volumes"];
    EXPECT_EQ(volumes["music"], c.applied) << c.stored;
    EXPECT_EQ(volumes["sfx"], c.applied) << c.stored;
    EXPECT_EQ(volumes["musicSource"], c.applied) << c.stored;
  }
}

TEST(SettingsTest, OnlyAMatchKnownNotToBeForMoneyLoadsAnInterstitial) {
  for (const bool cash : {false, true}) {
    ScenarioOptions options;
    options.cash = cash;
    Shell shell(options);
    shell.Play("frames 2\n");
    const bool loaded =
        shell.Dump()["log"].dump().find("Interstitial load requested") != std::string::npos;
    // The request must appear in the practice run and be absent from the cash run, so a request
    // that is never made fails here as well.
    EXPECT_EQ(loaded, !cash) << (cash ? "cash" : "practice");
  }
}

TEST(SettingsTest, TheMenuHasTheSettingsToo) {
  Shell shell(Shell::Boot(2));
  // The slider goes to 0, the lowest value it takes, which must be stored and applied like any
  // other.
  shell.Play("frames 1\nwait 3\nbutton settings\nwait 1\nslider music 0\nbutton save\nwait 1\n");
  const auto state = shell.State();
  EXPECT_FALSE(state["settings"]["shown"]);
  EXPECT_EQ(state["keys"]["music_volume"], 0);
  EXPECT_EQ(state["volumes"]["musicSource"], 0) << "the menu's music is silent at once";
}

TEST(SettingsTest, MSilencesTheMusicAndBringsItBack) {
  Shell shell;
  // A volume other than the default of 1, so that unmuting to full volume instead of the stored
  // one would fail.
  shell.Engine().Store().SetFloat(SettingsPamel::kMusicKey, 0.6f);
  shell.Play("settle\nkey m\nframes 1\n");
  EXPECT_EQ(shell.State()["volumes"]["musicSource"], 0);
  EXPECT_TRUE(shell.State()["volumes"]["musicMuted"]);
  shell.Play("key m\nframes 1\n");
  // As a double, 0.6f is about 0.60000002, so this exact comparison relies on the dump giving the
  // float in its short decimal form.
  EXPECT_EQ(shell.State()["volumes"]["musicSource"], 0.6);
}

TEST(SettingsTest, F1AndTheQuestionMarkShowTheRulesAndATapOnThemClosesThem) {
  Shell shell;
  shell.Engine().Store().SetInt("gameplayedd", 3);  // not the first board, which shows them
  shell.Play("settle\n");
  EXPECT_FALSE(shell.State()["panels"]["tutorial"]);
  shell.Play("key f1\nframes 2\n");
  EXPECT_TRUE(shell.State()["panels"]["tutorial"]);
  shell.Play("tap-stock\nframes 1\n");
  EXPECT_TRUE(shell.State()["panels"]["tutorial"]) << "a press beside the rules plays on";
  // The centre of a 1080x1920 window, where the rules lie.
  shell.Play("down 540,960\nup 540,960\nframes 1\n");
  EXPECT_FALSE(shell.State()["panels"]["tutorial"]);
  shell.Play("button rules\nframes 1\n");
  EXPECT_TRUE(shell.State()["panels"]["tutorial"]);
}

}  // namespace

namespace {

TEST(RandomMusicTest, WithOneTrackThatTrackPlaysAndTheMatchsRandomValuesAreLeftAlone) {
  platform::Engine engine;
  // The 5 must match the one in the last check, which builds a second tournament from it for
  // comparison.
  engine.SetTournament(std::make_unique<platform::LocalTournament>(5));
  platform::Scene& scene = engine.scenes.CreateScene("Music");
  scene.BeginBatch();  // as a scene is built: the track list is in place before it is created
  platform::Node& node = scene.CreateRoot("Music");
  auto& player = node.AddComponent<platform::AudioPlayer>();
  auto& music = node.AddComponent<randommusic>();
  auto clip = std::make_shared<platform::AudioClip>();
  clip->name = "Sounds/only";
  clip->sampleRate = 100;
  clip->samples.assign(100, 0);
  // A single track leaves nothing to choose, so the component has no reason to draw a random
  // value.
  music.musiclist = {clip};
  scene.EndBatch();
  platform::HeadlessLoop(engine).Step();
  EXPECT_EQ(player.clip, clip);
  EXPECT_TRUE(player.IsPlaying());
  // Reading the value draws it. Had the music drawn one before, the engine would give its second
  // value here and the fresh tournament its first.
  EXPECT_DOUBLE_EQ(engine.TournamentPlatform().RandomValue(),
                   platform::LocalTournament(5).RandomValue())
      << "the match's first value is still its first";
}

}  // namespace

namespace {

TEST(SettingsScriptTest, ASliderLineNamesAKnownSliderInSightAndAValueFromZeroToOne) {
  struct Case {
    const char* line;
    const char* error;
  };
  for (const Case c : {
           // The first case leaves the settings closed, so it fails on sight alone; the others
           // open them to get as far as the name and the value. A number out of range, 1.5, and a
           // word that is no number, loud, give different errors.
           Case{"slider music 0.3", "is not in sight: open the settings first"},
           Case{"button settings\nwait 1\nslider volume 0.3", "unknown slider \"volume\""},
           Case{"button settings\nwait 1\nslider music 1.5", "malformed value \"1.5\""},
           Case{"button settings\nwait 1\nslider music loud", "malformed number \"loud\""},
       }) {
    std::ostringstream out;
    ScenarioRunner runner({}, out);
    std::istringstream script(std::string("settle\n") + c.line + "\n");
    // A script that is refused ends with status 2, and the reason is read from the runner.
    EXPECT_EQ(runner.RunScript(script), 2) << c.line;
    EXPECT_NE(runner.Error().find(c.error), std::string::npos) << runner.Error();
  }
}

}  // namespace
