/*
 * Drives the engine frame by frame without a window and checks what runs, in which order and when.
 * A recording component, layout and renderer append words to one shared list, and the tests
 * compare that list with the expected sequence. The rest covers tasks, delayed calls, messages,
 * templates and per-scene instances, which all depend on the same frame steps and on nodes being
 * active. Work is queued between steps and mostly takes effect in a later Step or RunFor.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"

using namespace platform;

namespace {

// Shared by all recorders and by the tasks, so its order is the order across objects. The fixture
// empties it before each test; a test that wants only later events clears it again.
std::vector<std::string> g_events;

constexpr MessageName kPing{"Ping"};
constexpr MessageName kSetLevel{"SetLevel"};
constexpr MessageName kUnlock{"Unlock"};

// Records every lifecycle hook and each kind of work the frame runs for it.
class Recorder : public Component, public TapHandler {
 public:
  int level = 0;
  int pings = 0;
  int unlocks = 0;

  void Ping() { ++pings; }
  void SetLevel(int value) { level = value; }
  void Unlock() {
    ++unlocks;
    g_events.push_back("invoke");
  }
  void OnTap(const PointerEvent&) override { g_events.push_back("input"); }

  // Names reach member functions through this table. It is a function-local static, built on the
  // first call and shared by all recorders, so it must hold nothing that belongs to one instance.
  const MessageTable* Messages() const override {
    static const MessageTable table = MessageTable::Of<Recorder>({
        {kPing, &Recorder::Ping},
        {kSetLevel, &Recorder::SetLevel},
        {kUnlock, &Recorder::Unlock},
    });
    return &table;
  }

 protected:
  void OnCreate() override { g_events.push_back("create"); }
  void OnEnable() override { g_events.push_back("enable"); }
  void OnStart() override { g_events.push_back("start"); }
  void OnUpdate() override { g_events.push_back("update"); }
  void OnDisable() override { g_events.push_back("disable"); }
  void OnDestroy() override { g_events.push_back("destroy"); }
};

class RecordingLayout : public VerticalLayoutGroup {
 protected:
  void Arrange(const std::vector<Node*>& children) override {
    g_events.push_back("layout");
    // The real layout still runs, so recording does not change what the frame does.
    VerticalLayoutGroup::Arrange(children);
  }
};

class RecordingRenderer : public Renderer {
 public:
  void Render(Engine&) override { g_events.push_back("render"); }
};

// Both parameters are taken by value so that the coroutine keeps its own copies. With a reference,
// the text built from a literal would be gone by the time the wait ends.
Task Record(std::string what, Wait wait) {
  co_await wait;
  g_events.push_back(what);
}

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    engine.SetRenderer(&renderer);
    engine.SetScreenSize({400, 800});
  }
  // Members are destroyed in reverse order, so the renderer goes before the engine. Clearing the
  // pointer here keeps the engine from holding a dead renderer while it is torn down.
  void TearDown() override { engine.SetRenderer(nullptr); }

  Engine engine;
  RecordingRenderer renderer;
  // Declared after the engine because it is built from it.
  HeadlessLoop loop{engine};
};

TEST_F(FrameLoopTest, OneFrameRunsItsPhasesInOrder) {
  Scene& scene = engine.scenes.CreateScene("order");
  Node& canvas = scene.CreateRoot("canvas");
  canvas.AddComponent<Canvas>();
  Node& node = canvas.AddChild("recorder");
  node.AddComponent<Image>();
  auto& recorder = node.AddComponent<Recorder>();
  auto& layout = canvas.AddComponent<RecordingLayout>();
  // Create and enable run inside AddComponent on an active node; start is left for the next frame.
  EXPECT_EQ(g_events, (std::vector<std::string>{"create", "enable"}));

  loop.Step();  // first frame: start, then update
  g_events.clear();

  // The work is queued in a different order from the one expected below, so the result can come
  // only from the frame's phases and not from the order of the calls.
  recorder.Invoke(kUnlock, 0);
  recorder.StartTask(Record("task", NextFrame()));
  recorder.StartTask(Record("end of frame", EndOfFrame()));
  engine.tweens.DelayedCall(0, [] { g_events.push_back("tween"); });
  layout.SetDirty();
  engine.input.PointerDown(node.Position().xy());
  engine.input.PointerUp(node.Position().xy());
  // Asked for before the frame, yet the node still gets its input, update, delayed call and task
  // in it. Disable and destroy come last, even after the end-of-frame task.
  node.Destroy();
  EXPECT_EQ(node.ChildCount(), 0);  // still there until the frame ends
  EXPECT_TRUE(g_events.empty());

  loop.Step();
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"input", "update", "invoke", "task", "tween", "layout",
                                      "render", "end of frame", "disable", "destroy"}));
}

TEST_F(FrameLoopTest, FirstActiveHookRunsBeforeTheFirstUpdateOfALaterFrame) {
  // Without a renderer no "render" entries appear, so the lists below hold only the component's
  // hooks.
  engine.SetRenderer(nullptr);
  Scene& scene = engine.scenes.CreateScene("start");
  Node& node = scene.CreateRoot("inactive");
  node.SetActive(false);
  node.AddComponent<Recorder>();
  loop.Step();
  EXPECT_TRUE(g_events.empty()) << "nothing runs on an inactive node";

  node.SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"create", "enable"}));
  loop.Step(2);
  EXPECT_EQ(g_events, (std::vector<std::string>{"create", "enable", "start", "update", "update"}));
}

TEST_F(FrameLoopTest, ATemplateCreatesItsComponentsOnceTheWholeTreeStands) {
  // Stays -1 if OnCreate never runs, and would become 0 if it ran inside AddComponent, before the
  // two children exist.
  int childrenSeen = -1;
  class Counter : public Component {
   public:
    explicit Counter(int& seen) : seen_(seen) {}

   protected:
    void OnCreate() override { seen_ = GetNode().ChildCount(); }

   private:
    int& seen_;
  };
  engine.resources.AddTemplate("Prefab", [&](Node& parent) -> Node& {
    Node& root = parent.AddChild("prefab");
    root.AddComponent<Counter>(childrenSeen);
    root.AddChild("a");
    root.AddChild("b");
    return root;
  });
  Scene& scene = engine.scenes.CreateScene("templates");
  Node& root = scene.CreateRoot("root");
  Node* made = engine.resources.Instantiate("Prefab", root, {10, 20, 0}, {});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(childrenSeen, 2);
  EXPECT_EQ(made->Position(), (Vec3{10, 20, 0}));

  LogCapture log;
  EXPECT_EQ(engine.resources.Instantiate("Missing", root), nullptr);
  EXPECT_TRUE(log.Contains("No template resource at \"Missing\""));
}

TEST_F(FrameLoopTest, TaskWaitsGameSecondsUnderTimeScale) {
  Scene& scene = engine.scenes.CreateScene("tasks");
  auto& owner = scene.CreateRoot("owner").AddComponent<Recorder>();
  loop.Step();
  engine.time.timeScale = 2;
  g_events.clear();
  owner.StartTask(Record("waited", WaitSeconds(0.05)));
  // 0.05 s of game time at scale 2 is 0.025 s of real time: the second 1/60 s frame reaches it.
  loop.Step();
  EXPECT_TRUE(std::find(g_events.begin(), g_events.end(), "waited") == g_events.end());
  loop.Step();
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "waited"), 1);
}

TEST_F(FrameLoopTest, TaskWaitsUnscaledSecondsWhileGameTimeStands) {
  Scene& scene = engine.scenes.CreateScene("tasks");
  auto& owner = scene.CreateRoot("owner").AddComponent<Recorder>();
  // At scale 0 game time does not advance, so the scaled wait of 0.1 s is still pending after half
  // a second, while the unscaled one is done.
  engine.time.timeScale = 0;
  owner.StartTask(Record("scaled", WaitSeconds(0.1)));
  owner.StartTask(Record("unscaled", WaitUnscaledSeconds(0.1)));
  loop.RunFor(0.5);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "unscaled"), 1);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "scaled"), 0);
}

Task Child(int& steps) {
  ++steps;
  co_await NextFrame();
  ++steps;
}

// Trace of `steps`: starting runs the first child to its wait, giving 1. The next frame ends that
// child (2), and the parent goes straight on into the second one (3). The frame after ends the
// second child (4) and the parent itself (5).
Task Parent(int& steps) {
  co_await Child(steps);
  co_await Child(steps);
  ++steps;
}

// The window's loop sleeps until then: what it says must be when the next pass finds it due.
TEST_F(FrameLoopTest, TheSchedulerTellsWhenItsNextWaitComesDue) {
  Scene& scene = engine.scenes.CreateScene("tasks");
  auto& owner = scene.CreateRoot("owner").AddComponent<Recorder>();
  loop.Step();
  const Scheduler& scheduler = engine.scheduler;
  // Infinity stands for nothing to wait for, so a caller must not turn the result into a sleep
  // time unchecked.
  EXPECT_EQ(scheduler.SecondsToNextDue(), std::numeric_limits<double>::infinity());
  owner.StartTask(Record("unscaled", WaitUnscaledSeconds(0.4)));
  EXPECT_NEAR(scheduler.SecondsToNextDue(), 0.4, 1e-6);
  owner.Invoke(kUnlock, 0.3);
  EXPECT_NEAR(scheduler.SecondsToNextDue(), 0.3, 1e-6);
  // No frame runs between these checks, so only the scale changes the answers. At scale 2 the 0.2
  // s wait takes 0.1 s of real time, and the 0.3 s call 0.15 s.
  engine.time.timeScale = 2;  // game time runs twice as fast
  owner.StartTask(Record("scaled", WaitSeconds(0.2)));
  EXPECT_NEAR(scheduler.SecondsToNextDue(), 0.1, 1e-6);
  // Both the 0.2 s wait and the 0.3 s call count game time and can no longer come due, which
  // leaves the unscaled 0.4 s.
  engine.time.timeScale = 0;  // and now stands
  EXPECT_NEAR(scheduler.SecondsToNextDue(), 0.4, 1e-6);
  // A task waiting for the next frame is due at once, so the answer is 0 until it is stopped.
  const TaskHandle polling = owner.StartTask(Record("polled", NextFrame()));
  EXPECT_EQ(scheduler.SecondsToNextDue(), 0);
  engine.scheduler.Stop(polling);
  engine.time.timeScale = 1;
  loop.RunFor(0.25);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "scaled"), 1);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "invoke"), 0);
  // After 0.25 s the 0.2 s wait has finished and the 0.3 s call is nearest, about 0.05 s away. The
  // tolerance is wider here because time has moved in frames.
  EXPECT_NEAR(scheduler.SecondsToNextDue(), 0.3 - 0.25, 1e-2);
}

TEST_F(FrameLoopTest, TaskAwaitsChildTasksInTurn) {
  Scene& scene = engine.scenes.CreateScene("tasks");
  auto& owner = scene.CreateRoot("owner").AddComponent<Recorder>();
  int steps = 0;
  TaskHandle handle = owner.StartTask(Parent(steps));
  EXPECT_EQ(steps, 1) << "a task runs at once up to its first wait";
  loop.Step();
  EXPECT_EQ(steps, 3);
  loop.Step();
  EXPECT_EQ(steps, 5);
  EXPECT_FALSE(engine.scheduler.IsRunning(handle));
}

Task Immediate(int& steps) {
  ++steps;
  co_return;
}

Task LongChain(int& steps) {
  // Children that finish without waiting must not grow the stack (this runs under ASan too).
  for (int i = 0; i < 100000; ++i)
    co_await Immediate(steps);
  co_await NextFrame();
  ++steps;
}

TEST_F(FrameLoopTest, ALongChainOfImmediateChildrenDoesNotOverflow) {
  Scene& scene = engine.scenes.CreateScene("tasks");
  auto& owner = scene.CreateRoot("owner").AddComponent<Recorder>();
  int steps = 0;
  owner.StartTask(LongChain(steps));
  // All the children finish inside StartTask, before any frame; the last increment needs the next
  // one.
  EXPECT_EQ(steps, 100000);
  loop.Step();
  EXPECT_EQ(steps, 100001);
}

TEST_F(FrameLoopTest, TasksStopWithTheirNodeOrTheirHandle) {
  Scene& scene = engine.scenes.CreateScene("tasks");
  Node& node = scene.CreateRoot("owner");
  auto& owner = node.AddComponent<Recorder>();
  auto& other = scene.CreateRoot("other").AddComponent<Recorder>();
  owner.StartTask(Record("deactivated", NextFrame()));
  TaskHandle stopped = other.StartTask(Record("stopped", NextFrame()));
  other.StartTask(Record("kept", NextFrame()));
  // Deactivating the node ends its tasks, and StopTask ends a single one. "kept" shares its owner
  // with the stopped task, which shows that the handle reaches no further.
  node.SetActive(false);
  other.StopTask(stopped);
  loop.Step(2);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "deactivated"), 0);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "stopped"), 0);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "kept"), 1);

  other.StartTask(Record("destroyed", WaitSeconds(0.1)));
  other.GetNode().Destroy();  // at the end of this frame, before the wait is over
  // Ten frames of 1/60 s are about 0.17 s, longer than the 0.1 s wait, so a task that outlived its
  // node would show up in the list.
  loop.Step(10);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "destroyed"), 0);
  EXPECT_EQ(engine.scheduler.RunningCount(), 0);
}

TEST_F(FrameLoopTest, DelayedCallsRunByNameAndCancelByName) {
  Scene& scene = engine.scenes.CreateScene("invokes");
  auto& owner = scene.CreateRoot("owner").AddComponent<Recorder>();
  owner.Invoke(kUnlock, 0.1);
  EXPECT_TRUE(owner.IsInvoking(kUnlock));
  owner.CancelInvoke(kUnlock);
  // The same name is queued again after a cancel, so the second cancel must find the new call, and
  // the first must not leave a mark that blocks it.
  owner.Invoke(kUnlock, 0.1);
  owner.CancelInvoke(kUnlock);
  EXPECT_FALSE(owner.IsInvoking(kUnlock));
  loop.RunFor(0.5);
  EXPECT_EQ(owner.unlocks, 0);

  // A call after one frame's delta runs exactly on the next frame.
  loop.Step();
  // The delay equals one frame, so the call falls due exactly when the next frame's time is
  // reached. A strict comparison or a rounding error would make it a frame late.
  owner.Invoke(kUnlock, engine.time.deltaTime);
  loop.Step();
  EXPECT_EQ(owner.unlocks, 1);

  LogCapture log;
  owner.Invoke(MessageName{"Nope"}, 0);
  EXPECT_TRUE(log.Contains("Delayed call \"Nope\" has no such operation"));
}

TEST_F(FrameLoopTest, MessagesReachAnsweringComponentsAndAreIgnoredElsewhere) {
  Scene& scene = engine.scenes.CreateScene("messages");
  Node& root = scene.CreateRoot("root");
  auto& top = root.AddComponent<Recorder>();
  Node& child = root.AddChild("child");
  auto& below = child.AddComponent<Recorder>();
  child.AddComponent<Image>();  // answers nothing
  Node& hidden = root.AddChild("hidden");
  auto& inactive = hidden.AddComponent<Recorder>();
  hidden.SetActive(false);

  // SendMessage stays on the node it is called on: the parent hears nothing. BroadcastMessage
  // below also goes down to the children, but skips inactive nodes.
  child.SendMessage(kPing);
  EXPECT_EQ(top.pings, 0);
  EXPECT_EQ(below.pings, 1);

  root.BroadcastMessage(kSetLevel, 7);
  EXPECT_EQ(top.level, 7);
  EXPECT_EQ(below.level, 7);
  EXPECT_EQ(inactive.level, 0) << "inactive nodes hear no broadcast";

  root.BroadcastMessage(MessageName{"NobodyAnswers"});
  LogCapture log;
  // The handler takes an int. A string is not converted: the call is dropped with a log line and
  // the level stays 7.
  root.SendMessage(kSetLevel, std::string("seven"));
  EXPECT_EQ(top.level, 7);
  EXPECT_TRUE(log.Contains("Message \"SetLevel\" sent with an argument of the wrong type"));
}

class Board : public Component, public OnePerScene<Board> {};

TEST_F(FrameLoopTest, OnePerSceneInstanceNeverOutlivesItsScene) {
  Scene& first = engine.scenes.CreateScene("first");
  auto& board = first.CreateRoot("board").AddComponent<Board>();
  EXPECT_EQ(Board::instance(), &board);

  // Creating the next scene is enough to clear the instance, so `board` must not be used from here
  // on.
  engine.scenes.CreateScene("second");
  EXPECT_EQ(Board::instance(), nullptr);

  LogCapture log;
  Scene& third = engine.scenes.CreateScene("third");
  third.CreateRoot("a").AddComponent<Board>();
  auto& newest = third.CreateRoot("b").AddComponent<Board>();
  EXPECT_EQ(Board::instance(), &newest);
  // Exactly one line: the first Board of the scene is no reason to log, the second one is.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("Board in scene third; the newest one answers to instance"),
            std::string::npos);
}

}  // namespace
