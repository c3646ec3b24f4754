// SPDX-License-Identifier: GPL-3.0-or-later
// A gamepad of the tests: one of SDL's virtual game controllers, in this process, which the pad
// module reads as it reads a real one. Its buttons and axes change at the module's next read.
#pragma once

#include "gamepad/Gamepad.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

class TVirtualPad {
public:
    TVirtualPad() {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Kavorn test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        Joystick = SDL_JoystickOpen(index);
        EXPECT_NE(Joystick, nullptr) << SDL_GetError();
        Id = SDL_JoystickInstanceID(Joystick);
    }
    ~TVirtualPad() {
        Pull();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        // The last user of SDL gives back what it keeps for the whole process (its hints).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    TVirtualPad(const TVirtualPad&) = delete;
    TVirtualPad& operator=(const TVirtualPad&) = delete;

    void Set(TPadButton button, bool down) {
        ASSERT_LT(int(button), SDL_CONTROLLER_BUTTON_MAX);
        ASSERT_EQ(SDL_JoystickSetVirtualButton(Joystick, int(button), down ? 1 : 0), 0);
    }
    // The left stick: -32768 (left, up) to 32767 (right, down).
    void Stick(int16_t x, int16_t y) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_LEFTX, x), 0);
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_LEFTY, y), 0);
    }
    // A trigger, pulled all the way or let go.
    void Trigger(TPadButton trigger, bool pulled) {
        const int axis = trigger == TPadButton::LeftTrigger ? SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                            : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(Joystick, axis, pulled ? 32767 : -32768), 0);
    }
    // Pulls the pad out.
    void Pull() {
        if (!Joystick) return;
        SDL_JoystickClose(Joystick);
        Joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == Id) {
                EXPECT_EQ(SDL_JoystickDetachVirtual(i), 0);
                return;
            }
        ADD_FAILURE() << "the virtual pad is gone";
    }

    SDL_JoystickID Id = -1;

private:
    SDL_Joystick* Joystick = nullptr;
};
