#include "engine/backend/sdl/window_presence.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

SDL_Event AppEvent(SDL_EventType type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// The player is away while any of the reasons holds, and back only once every one has ended.
TEST(WindowPresence, AwayWhileMinimisedHiddenUnfocusedOrInTheBackground) {
  struct Step {
    SDL_Event event;
    bool away;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"minimised and restored",
       {{WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true}, {WindowEvent(SDL_WINDOWEVENT_RESTORED), false}}},
      {"a page's tab hidden and shown",
       {{WindowEvent(SDL_WINDOWEVENT_HIDDEN), true}, {WindowEvent(SDL_WINDOWEVENT_SHOWN), false}}},
      {"left for another window and back",
       {{WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true}, {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false}}},
      {"a phone's app sent away and back",
       {{AppEvent(SDL_APP_WILLENTERBACKGROUND), true}, {AppEvent(SDL_APP_DIDENTERFOREGROUND), false}}},
      {"minimised, then restored without the focus yet",
       {{WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
        {WindowEvent(SDL_WINDOWEVENT_RESTORED), true},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false}}},
      {"maximised out of the task bar",
       {{WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true}, {WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), false}}},
      {"moving and resizing are not leaving",
       {{WindowEvent(SDL_WINDOWEVENT_MOVED), false}, {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::WindowPresence presence;
    EXPECT_FALSE(presence.Away()) << "a new window is in front until told otherwise";
    for (const Step& s : c.steps) {
      presence.Handle(s.event);
      EXPECT_EQ(presence.Away(), s.away);
    }
  }
}

}  // namespace
