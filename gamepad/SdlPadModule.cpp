// SPDX-License-Identifier: GPL-3.0-or-later
// The pad module: SDL's game controllers as pad events. SDL knows the controllers by its
// mapping database (Xbox, PlayStation and Switch Pro controllers, the pads built into handheld
// computers); a device SDL knows only as a joystick is left alone.
#include "gamepad/PadSource.h"

#include <SDL2/SDL.h>

#include <map>
#include <type_traits>

namespace {

class TSdlPadSource : public IPadSource {
public:
    // Whether SDL's game controllers started; without them the module makes no source.
    bool Started = false;

    TSdlPadSource() {
        // SDL must not take Ctrl+C and the end of the session from the game, nor read anything
        // but the pads.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        Started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!Started) return;
        // The touchpads and sensors play no part: their events are not queued.
        for (Uint32 type :
             {Uint32(SDL_CONTROLLERTOUCHPADDOWN), Uint32(SDL_CONTROLLERTOUCHPADMOTION),
              Uint32(SDL_CONTROLLERTOUCHPADUP), Uint32(SDL_CONTROLLERSENSORUPDATE)})
            SDL_EventState(type, SDL_IGNORE);
    }

    ~TSdlPadSource() override {
        if (Started) {
            for (const auto& [id, controller] : Open) SDL_GameControllerClose(controller);
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
        // The game is SDL's only user in the process: once nothing of it runs, SDL gives back
        // what it keeps for the whole process too (its hints, its mapping database).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    void Poll(std::vector<TPadEvent>& events) override {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                              SDL_CONTROLLERSENSORUPDATE) > 0)
            Take(e, events);
        // The joystick events under the controller events are queued too (the controllers are
        // made from them); they are of no use once read.
        SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
    }

private:
    void Take(const SDL_Event& e, std::vector<TPadEvent>& events) {
        switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
            if (!controller) break;
            const SDL_JoystickID id =
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (!Open.try_emplace(id, controller).second) {
                SDL_GameControllerClose(controller); // told twice: open once
                break;
            }
            events.push_back({TPadEvent::TKind::Added, id});
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto found = Open.find(e.cdevice.which);
            if (found == Open.end()) break;
            SDL_GameControllerClose(found->second);
            Open.erase(found);
            events.push_back({TPadEvent::TKind::Removed, e.cdevice.which});
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The library's button numbers are those of TPadButton, up to the triggers.
            if (!Open.contains(e.cbutton.which) || e.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX ||
                e.cbutton.button >= int(TPadButton::LeftTrigger))
                break;
            events.push_back(
                {e.type == SDL_CONTROLLERBUTTONDOWN ? TPadEvent::TKind::Down : TPadEvent::TKind::Up,
                 e.cbutton.which, static_cast<TPadButton>(e.cbutton.button)});
            break;
        case SDL_CONTROLLERAXISMOTION: {
            if (!Open.contains(e.caxis.which)) break;
            TPadAxis axis;
            switch (e.caxis.axis) {
            case SDL_CONTROLLER_AXIS_LEFTX: axis = TPadAxis::LeftX; break;
            case SDL_CONTROLLER_AXIS_LEFTY: axis = TPadAxis::LeftY; break;
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT: axis = TPadAxis::LeftTrigger; break;
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: axis = TPadAxis::RightTrigger; break;
            default: return; // the right stick plays no part
            }
            events.push_back(
                {TPadEvent::TKind::Axis, e.caxis.which, TPadButton::None, axis, e.caxis.value});
            break;
        }
        default: break;
        }
    }

    std::map<SDL_JoystickID, SDL_GameController*> Open;
};

static_assert(int(TPadButton::A) == SDL_CONTROLLER_BUTTON_A &&
              int(TPadButton::Start) == SDL_CONTROLLER_BUTTON_START &&
              int(TPadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT &&
              int(TPadButton::Touchpad) == SDL_CONTROLLER_BUTTON_TOUCHPAD &&
              int(TPadButton::LeftTrigger) == SDL_CONTROLLER_BUTTON_MAX);

} // namespace

// Named as PadModuleEntry says.
extern "C" __attribute__((visibility("default"))) IPadSource* kavorn_make_pad_source_1() {
    TSdlPadSource* source = new TSdlPadSource();
    if (!source->Started) {
        delete source;
        source = nullptr;
    }
    // The game makes its source on a loading thread of its own, which ends right after. What
    // SDL keeps for a thread (the last error message) it gives back only for the threads it
    // started itself: that of this thread is given back here, before the thread ends with it.
    SDL_TLSCleanup();
    return source;
}

static_assert(std::is_same_v<decltype(&kavorn_make_pad_source_1), TMakePadSource>);
