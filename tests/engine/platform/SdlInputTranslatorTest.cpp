// The desktop window's input as the game hears it: synthesised SDL events through
// SdlInputTranslator, no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/sdl/SdlInputTranslator.h"

namespace engine {
namespace {

// Synthesised mouse, key, window and drop events go through an SdlInputTranslator, and what it
// appends is compared with the input a phone would give. Small builders make the SDL events, a
// table pairs runs of them with expected lines of text, and describe turns the translator's output
// into such lines. The events of a run share one translator, so their order matters: a motion is a
// drag after a press and nothing when no button is down. Two further tests take what the table
// leaves out, a dropped file's path and positions that fall between pixels.
SDL_Event button(bool down, Uint8 which, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event press(Uint8 which, int x, int y) {
    return button(true, which, x, y);
}
SDL_Event release(Uint8 which, int x, int y) {
    return button(false, which, x, y);
}
// The event's own button state stays zero, so whether this is a drag must follow from the presses
// the translator saw before it.
SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // Positive notches turn the wheel up, which spreads the pinch, and negative ones close it.
    e.wheel.y = notches;
    return e;
}
SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    // SDL marks the repeats of a held key with a non-zero value here. The translator drops them,
    // so a hold gives one down and one up.
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event keyWith(bool down, SDL_Keycode sym, Uint16 mod) {
    SDL_Event e = key(down, sym);
    // A bit mask in which left and right keys have their own bits: KMOD_RCTRL | KMOD_RSHIFT reads
    // back as ctrl+shift, while KMOD_NUM and KMOD_CAPS leave no trace in the name.
    e.key.keysym.mod = mod;
    return e;
}
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // The subtype decides the outcome: losing focus cancels the fingers that are down, while
    // gaining focus, leaving and exposure produce nothing.
    e.window.event = what;
    return e;
}

// SDL hands a dropped file's path over in memory the receiver frees.
SDL_Event dropFile(const char* path) {
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    // The copy comes from SDL's allocator so that SDL_free can release it. Copies of the event
    // share this one pointer, so an event made here is good for one translation.
    e.drop.file = SDL_strdup(path);
    return e;
}

// An event as text, so a mismatch shows the whole sequence readably.
std::string describe(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::Touch: {
            // Indexed by the numeric value of the phase, so these words must stay in the order of
            // the phases in InputEvent.
            static const char* phases[] = {"began", "moved", "ended", "cancelled"};
            // Positions are cut to whole numbers, so 4.5 prints as 4. A difference of less than a
            // pixel can go unseen here, and the scaled-window test therefore compares the floats
            // themselves.
            return "touch " + std::to_string(e.touchId) + " " + phases[int(e.phase)] + " " +
                   std::to_string(int(e.x)) + "," + std::to_string(int(e.y));
        }
        case InputEvent::Type::KeyDown:
            return "down " + keyEventName({e.key, e.modifiers});
        case InputEvent::Type::KeyUp:
            return "up " + keyEventName({e.key, e.modifiers});
        case InputEvent::Type::Quit:
            return "quit";
        case InputEvent::Type::FileDrop:
            return "drop " + e.file;
    }
    // No expected line is a question mark, so an event of another type fails the comparison.
    return "?";
}

struct Case {
    const char* name;
    // Fed in this order, with positions in window coordinates: at a scale of 2, a press at (10,
    // 20) comes out as 20,40.
    std::vector<SDL_Event> in;
    // Lines as describe writes them, in the order emitted; an empty list means the input must
    // produce nothing. In a pinch, finger 1 follows the mouse and finger 2 mirrors it through the
    // centre: a right press at (150, 200) puts finger 1 at 300,400 and finger 2 at 2 × 200 − 300 =
    // 100,400.
    std::vector<std::string> out;
};

// A 400 × 800 pixel drawable in a 200 × 400 window (a high-density display): the centre
// is at pixel (200, 400) and every mouse position doubles.
const std::vector<Case> cases = {
    {"left button is finger 0 in pixels",
     {press(SDL_BUTTON_LEFT, 10, 20), motion(15, 25), motion(16, 30),
      release(SDL_BUTTON_LEFT, 16, 30)},
     {"touch 0 began 20,40", "touch 0 moved 30,50", "touch 0 moved 32,60", "touch 0 ended 32,60"}},
    {"motion with no button down is nothing", {motion(50, 50), release(SDL_BUTTON_LEFT, 5, 5)}, {}},
    {"a second press while down is one finger",
     {press(SDL_BUTTON_LEFT, 1, 1), press(SDL_BUTTON_LEFT, 2, 2), release(SDL_BUTTON_LEFT, 3, 3)},
     {"touch 0 began 2,2", "touch 0 ended 6,6"}},
    {"middle button is nothing", {press(SDL_BUTTON_MIDDLE, 1, 1), motion(2, 2)}, {}},
    {"right drag pinches about the centre",
     {press(SDL_BUTTON_RIGHT, 150, 200), motion(175, 200), motion(175, 250),
      release(SDL_BUTTON_RIGHT, 175, 250)},
     {"touch 1 began 300,400", "touch 2 began 100,400", "touch 1 moved 350,400",
      "touch 2 moved 50,400", "touch 1 moved 350,500", "touch 2 moved 50,300",
      "touch 1 ended 350,500", "touch 2 ended 50,300"}},
    {"wheel up spreads a short pinch",
     {wheel(1)},
     {"touch 1 began 300,400", "touch 2 began 100,400", "touch 1 moved 300,400",
      "touch 2 moved 100,400", "touch 1 moved 320,400", "touch 2 moved 80,400",
      "touch 1 ended 320,400", "touch 2 ended 80,400"}},
    {"wheel down closes a short pinch",
     {wheel(-2)},
     {"touch 1 began 300,400", "touch 2 began 100,400", "touch 1 moved 300,400",
      "touch 2 moved 100,400", "touch 1 moved 260,400", "touch 2 moved 140,400",
      "touch 1 ended 260,400", "touch 2 ended 140,400"}},
    {"a big wheel turn keeps the fingers apart",
     {wheel(-50)},
     {"touch 1 began 300,400", "touch 2 began 100,400", "touch 1 moved 300,400",
      "touch 2 moved 100,400", "touch 1 moved 210,400", "touch 2 moved 190,400",
      "touch 1 ended 210,400", "touch 2 ended 190,400"}},
    {"a sideways wheel is nothing", {wheel(0)}, {}},
    {"no pinch while the left button is down",
     {press(SDL_BUTTON_LEFT, 10, 10), wheel(1), press(SDL_BUTTON_RIGHT, 20, 20),
      release(SDL_BUTTON_RIGHT, 20, 20), release(SDL_BUTTON_LEFT, 10, 10)},
     {"touch 0 began 20,20", "touch 0 ended 20,20"}},
    {"no finger 0 or wheel while pinching",
     {press(SDL_BUTTON_RIGHT, 100, 200), press(SDL_BUTTON_LEFT, 10, 10), wheel(1),
      release(SDL_BUTTON_LEFT, 10, 10), release(SDL_BUTTON_RIGHT, 100, 200)},
     {"touch 1 began 200,400", "touch 2 began 200,400", "touch 1 ended 200,400",
      "touch 2 ended 200,400"}},
    {"phone keys pressed and released",
     {key(true, SDLK_ESCAPE), key(false, SDLK_ESCAPE), key(true, SDLK_BACKSPACE),
      key(false, SDLK_BACKSPACE), key(true, SDLK_AC_BACK), key(true, SDLK_F1), key(false, SDLK_F1),
      key(true, SDLK_MENU), key(true, SDLK_HOME), key(false, SDLK_HOME), key(true, SDLK_AC_HOME)},
     {"down back", "up back", "down back", "up back", "down back", "down menu", "up menu",
      "down menu", "down home", "up home", "down home"}},
    {"arrows, digits and letters pass through",
     {key(true, SDLK_UP), key(true, SDLK_DOWN), key(true, SDLK_LEFT), key(false, SDLK_RIGHT),
      key(true, SDLK_0), key(false, SDLK_9), key(true, SDLK_a), key(false, SDLK_z)},
     {"down up", "down down", "down left", "up right", "down 0", "up 9", "down a", "up z"}},
    {"keys carry the Ctrl, Shift and Alt keys held with them, either side",
     {keyWith(true, SDLK_z, KMOD_LCTRL), keyWith(false, SDLK_z, KMOD_RCTRL | KMOD_RSHIFT),
      keyWith(true, SDLK_y, KMOD_LALT | KMOD_NUM), keyWith(true, SDLK_z, KMOD_CAPS),
      keyWith(true, SDLK_LCTRL, KMOD_LCTRL)},
     {"down ctrl+z", "up ctrl+shift+z", "down alt+y", "down z"}},
    {"held-key repeats are dropped",
     {key(true, SDLK_RIGHT), key(true, SDLK_RIGHT, true), key(false, SDLK_RIGHT)},
     {"down right", "up right"}},
    {"other keys are dropped",
     {key(true, SDLK_SPACE), key(false, SDLK_RETURN), key(true, SDLK_F2), key(true, SDLK_KP_1),
      key(true, SDLK_LSHIFT), key(true, SDLK_TAB)},
     {}},
    {"focus loss cancels finger 0 where it last was",
     {press(SDL_BUTTON_LEFT, 10, 10), motion(30, 40), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
      motion(50, 50), release(SDL_BUTTON_LEFT, 50, 50), press(SDL_BUTTON_LEFT, 5, 5)},
     {"touch 0 began 20,20", "touch 0 moved 60,80", "touch 0 cancelled 60,80",
      "touch 0 began 10,10"}},
    {"focus loss cancels a pinch",
     {press(SDL_BUTTON_RIGHT, 150, 200), motion(175, 200), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
      release(SDL_BUTTON_RIGHT, 175, 200), wheel(1)},
     {"touch 1 began 300,400", "touch 2 began 100,400", "touch 1 moved 350,400",
      "touch 2 moved 50,400", "touch 1 cancelled 350,400", "touch 2 cancelled 50,400",
      "touch 1 began 300,400", "touch 2 began 100,400", "touch 1 moved 300,400",
      "touch 2 moved 100,400", "touch 1 moved 320,400", "touch 2 moved 80,400",
      "touch 1 ended 320,400", "touch 2 ended 80,400"}},
    {"focus loss with nothing down and other window events are nothing",
     {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
      press(SDL_BUTTON_LEFT, 1, 1), windowEvent(SDL_WINDOWEVENT_LEAVE),
      windowEvent(SDL_WINDOWEVENT_EXPOSED)},
     {"touch 0 began 2,2"}},
};

// The wheel rows fix the size of the short pinch. It starts 100 pixels either side of the centre
// and moves each finger 20 a notch: one notch up ends at 320 and 80, two down at 260 and 140.
// Fifty down would carry the fingers past each other, so they stop 10 from the centre, at 210 and
// 190.
TEST(SdlInputTranslator, MapsDesktopEventsToPhoneInput) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row: some rows end with a button still down, which would otherwise
        // turn the next row's motion into a drag.
        SdlInputTranslator translator(400, 800, 2, 2);
        std::vector<InputEvent> events;
        // One call may append nothing or several events; a single wheel event gives eight touches.
        for (const SDL_Event& e : c.in) translator.translate(e, events);
        std::vector<std::string> got;
        for (const InputEvent& e : events) got.push_back(describe(e));
        EXPECT_EQ(got, c.out);
    }
}

TEST(SdlInputTranslator, GivesADroppedFileAsItsPath) {
    SdlInputTranslator translator(400, 800);
    std::vector<InputEvent> events;
    translator.translate(dropFile("/home/a/page photo.jpg"), events);
    // Stops here if the list is empty, before events[0] is read.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(describe(events[0]), "drop /home/a/page photo.jpg");
}

TEST(SdlInputTranslator, KeepsFractionalPixelsOfAScaledWindow) {
    // The scales differ so that a mix-up of the axes shows: 3 × 1.5 = 4.5 across and 3 × 1.25 =
    // 3.75 down.
    SdlInputTranslator translator(300, 500, 1.5f, 1.25f);
    std::vector<InputEvent> events;
    translator.translate(press(SDL_BUTTON_LEFT, 3, 3), events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].x, 4.5f);
    EXPECT_FLOAT_EQ(events[0].y, 3.75f);
}

}  // namespace
}  // namespace engine
