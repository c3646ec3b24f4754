// SPDX-License-Identifier: GPL-3.0-or-later
// The key dialog: the game's commands with the key and the gamepad button each is on. The player
// picks a command (a click, or the arrows and Enter) and presses the key or the pad button it
// shall be on; "Standard" brings back the built-in keys and buttons. It works on copies; the
// caller takes Keys() and Buttons() only when the dialog was accepted.
#pragma once

#include "model/KeyCommands.h"
#include "model/PadButtons.h"

#include <QDialog>
#include <QRect>

class QLabel;
class QPushButton;
class QTableWidget;

class TTastenDialog : public QDialog {
    Q_OBJECT
public:
    // `scale` turns the 120-dpi design sizes into the screen's (logical dpi / 120). The dialog
    // shrinks where it would not fit the screen's free area `available` (the screen's when
    // empty), and opens centred on its parent, on that area.
    explicit TTastenDialog(const TKeyMap& keys, double scale = 1.0, QWidget* parent = nullptr,
                           const QRect& available = {});
    TTastenDialog(const TKeyMap& keys, const TPadMap& buttons, double scale = 1.0,
                  QWidget* parent = nullptr, const QRect& available = {});

    // The working copies.
    const TKeyMap& Keys() const { return Working; }
    const TPadMap& Buttons() const { return WorkingButtons; }

    // Handlers.
    // The command in `row` waits for its new key.
    void StartWaiting(int row);
    // A key pressed while a command waits: it takes the key, or the message says why not.
    void KeyChosen(uint16_t code);
    // A pad button pressed while a command waits: it takes the button, or the message says why
    // not. Nothing while no command waits.
    void PadButtonChosen(TPadButton button);
    void StandardClick();

    // Components.
    // One row a command: what it does, its key, its pad button (the columns KeyColumn and
    // PadColumn).
    QTableWidget* Liste = nullptr;
    QLabel* Meldung = nullptr; // why a key was refused, or what to do next
    QPushButton* StandardButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* AbbruchButton = nullptr;

    static constexpr int KeyColumn = 1, PadColumn = 2;

    // The row waiting for its key; -1 when none waits.
    int WaitingRow = -1;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildComponents();
    void ShowKeys();
    int Design(int designPixels) const;

    TKeyMap Working;
    TPadMap WorkingButtons;
    double Scale;
    QRect Area; // the free area of the screen the dialog must lie on
};
