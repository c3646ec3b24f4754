// The key dialog: the game's commands with the key each is on. The player picks a command (a
// click, or the arrows and Enter) and presses the key it shall be on; "Standard" brings back the
// built-in keys. It works on a copy; the caller takes Keys() only when the dialog was accepted.
#pragma once

#include "model/KeyCommands.h"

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

    // The working copy.
    const TKeyMap& Keys() const { return Working; }

    // Handlers.
    // The command in `row` waits for its new key.
    void StartWaiting(int row);
    // A key pressed while a command waits: it takes the key, or the message says why not.
    void KeyChosen(uint16_t code);
    void StandardClick();

    // Components.
    QTableWidget* Liste = nullptr; // one row a command: what it does, its key
    QLabel* Meldung = nullptr;     // why a key was refused, or what to do next
    QPushButton* StandardButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* AbbruchButton = nullptr;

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
    double Scale;
    QRect Area; // the free area of the screen the dialog must lie on
};
