// SPDX-License-Identifier: GPL-3.0-or-later
// The About window: the game's title and version in orange on black. It is created for each
// showing and destroyed by its caller afterwards (it does not delete itself on closing).
#pragma once

#include <QDialog>

class QLabel;

class TInformationen : public QDialog {
    Q_OBJECT
public:
    // parent is the main window, on which the window centres itself when shown.
    explicit TInformationen(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr; // "3D-Kavorn"
    QLabel* Label2 = nullptr; // "Version 0.9c1"
    QLabel* Label3 = nullptr; // "für Windows 95"

protected:
    // Centres the window on the main window.
    void showEvent(QShowEvent* event) override;
    // Any key that types a character (Enter and Esc too) closes the window; keys without one
    // (arrows, function keys, Shift) do not.
    void keyPressEvent(QKeyEvent* event) override;
};
