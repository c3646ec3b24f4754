// SPDX-License-Identifier: GPL-3.0-or-later
// The game's main window with a gamepad connected, for the idle figures of the start-up
// benchmark: made as the program makes it, its pad module loaded after the first paint, and then
// one of SDL's virtual game controllers plugged in. With the argument "paused" the pad then
// starts a game (Back) and pauses it (Start), with "running" it only starts one; "idle" leaves
// the game not started. Stops at its first paint like the program (KAVORN_STOP_AT_FIRST_PAINT).
#include "game/FirstPaint.h"
#include "game/FormEnvironment.h"
#include "gamepad/Gamepad.h"

#include <QApplication>
#include <QTimer>

#include <SDL2/SDL.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// Presses a button of the virtual pad for long enough that the game, reading the pad ten times
// a second while no piece falls, sees it; then `then`.
void Press(SDL_Joystick* pad, SDL_GameControllerButton button, std::function<void()> then) {
    SDL_JoystickSetVirtualButton(pad, button, 1);
    QTimer::singleShot(300, [pad, button, then] {
        SDL_JoystickSetVirtualButton(pad, button, 0);
        QTimer::singleShot(300, then);
    });
}

} // namespace

int main(int argc, char** argv) {
    const char* state = argc > 1 ? argv[1] : "idle";
    QApplication app(argc, argv);
    TGamepad gamepad(DefaultPadModules(QStringLiteral(KAVORN_GAME_DIR)));
    TFormEnvironment env;
    env.Gamepad = &gamepad;
    const std::unique_ptr<QWidget> form = MakeMainWindow(env);
    SDL_Joystick* pad = nullptr;
    AfterFirstPaint(form.get(), [&] {
        gamepad.Load();
        gamepad.WaitLoaded();
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Benchmark pad";
        pad = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
        if (!pad || std::strcmp(state, "idle") == 0) return;
        form->activateWindow();
        // Taken within a second, then Back, then Start.
        QTimer::singleShot(1200, [&pad, state] {
            Press(pad, SDL_CONTROLLER_BUTTON_BACK, [&pad, state] {
                if (std::strcmp(state, "paused") == 0)
                    Press(pad, SDL_CONTROLLER_BUTTON_START, [] {});
            });
        });
    });
    form->show();
    return app.exec();
}
