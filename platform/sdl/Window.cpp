#include "platform/sdl/Window.h"

#include <SDL_image.h>

#include <algorithm>
#include <utility>

namespace platform {
namespace {

constexpr int kMinimumSize = 240;

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string& error) {
  // Without a Wayland session, probing for one only prints libwayland's complaints.
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && (wayland == nullptr || *wayland == '\0')) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display to open a window on (") + SDL_GetError() + ")";
    return nullptr;
  }
  // SDL falls back to drivers that draw nowhere; a window there is no window.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy") {
    error = "no display to open a window on (only the " + driver + " video driver)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  // The window's close button is a request the game answers (a match asks first), not a quit;
  // SDL_QUIT is then left to what cannot be asked: a signal, the session ending.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A laptop's screen may be shorter than the window asked for: the same shape, smaller, with room
  // for the title bar.
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && height > usable.h * 15 / 16) {
    width = width * (usable.h * 15 / 16) / height;
    height = usable.h * 15 / 16;
  }
  // Hidden until its first frame is presented, so it never shows empty.
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Smaller than this, the cards are too small to aim at; the board itself copes with any size.
  SDL_SetWindowMinimumSize(window, kMinimumSize, kMinimumSize);
  // SDL's software renderer: the board draws in a few milliseconds with it, and it needs no
  // OpenGL, whose rasteriser without a GPU (as here) costs tens of megabytes and a slower start.
  // Left to itself, SDL would still open OpenGL to put the software renderer's pixels on screen;
  // X11's shared memory does that without. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in
  // the environment still choose otherwise.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(window, renderer));
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
  SDL_RendererInfo info{};
  software_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Window::Present(const std::vector<SDL_Rect>& changed) {
  if (!shown_) {
    SDL_ShowWindow(window_);
    shown_ = true;
  }
  // The software renderer's pixels are the window's surface: once drawn, the changed parts of it
  // are sent to the display rather than all of it.
  if (software_ && !changed.empty()) {
    SDL_RenderFlush(renderer_);
    SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
    return;
  }
  SDL_RenderPresent(renderer_);
}

Window::~Window() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::PixelSize() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::Refit(Engine& engine) {
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  const Vec2 pixels = PixelSize();
  events_.pixelScale = windowWidth > 0 ? pixels.x / static_cast<float>(windowWidth) : 1;
  if (engine.ScreenSize() == pixels)
    return;
  if (events_.record) {
    events_.record("size " + std::to_string(static_cast<int>(pixels.x)) + "x" +
                   std::to_string(static_cast<int>(pixels.y)));
  }
  engine.SetScreenSize(pixels);
}

void Window::Record(std::function<void(const std::string& line)> record) {
  events_.record = std::move(record);
}

bool Window::Pump(Engine& engine) {
  // Nothing more is read once the game has quit: the recording ends with the frame that quit.
  if (engine.application.HasQuit())
    return false;
  Refit(engine);
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) {
      engine.application.Quit();
      return false;
    }
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11) {
      ToggleFullscreen();
      continue;
    }
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F12) {
      shotRequested_ = true;
      continue;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      Refit(engine);
    }
    events_.Deliver(event, engine);
  }
  return true;
}

bool Window::TakeShotRequest() {
  return std::exchange(shotRequested_, false);
}

bool Window::SaveShot(const std::string& path, std::string& error) const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  bool saved = shot != nullptr && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                       shot->pixels, shot->pitch) == 0;
  if (!saved)
    error = SDL_GetError();
  if (saved && IMG_SavePNG(shot, path.c_str()) != 0) {
    error = IMG_GetError();
    saved = false;
  }
  SDL_FreeSurface(shot);
  return saved;
}

void Window::WaitForInput(double seconds) const {
  SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000));
}

void Window::ToggleFullscreen() {
  // A borderless window over the whole display rather than a full-screen request: the request
  // needs a window manager to honour it (without one, as under Xvfb, SDL takes the window for
  // full screen while it stays as it was), and desktops treat such a window as full screen anyway.
  if (windowed_) {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_->w, windowed_->h);
    SDL_SetWindowPosition(window_, windowed_->x, windowed_->y);
    windowed_.reset();
    return;
  }
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0)
    return;
  SDL_Rect windowed{};
  SDL_GetWindowPosition(window_, &windowed.x, &windowed.y);
  SDL_GetWindowSize(window_, &windowed.w, &windowed.h);
  windowed_ = windowed;
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
}

}  // namespace platform
