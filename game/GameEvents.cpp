// The window's game events, handed to the game cycle: the timer's tick, the keys and
// activation.
#include "game/SpielFlaecheForm.h"
#include "windows/PauseForm.h"

void TSpielFlaeche_Form::Timer1Timer() {
    Cycle.Timer1Timer();
}

void TSpielFlaeche_Form::FormKeyDown(uint16_t key) {
    Cycle.FormKeyDown(key);
}

void TSpielFlaeche_Form::FormKeyPress(char16_t key) {
    Cycle.FormKeyPress(key);
}

void TSpielFlaeche_Form::FormActivate() {
    Cycle.FormActivate(PauseForm->isVisible());
}
