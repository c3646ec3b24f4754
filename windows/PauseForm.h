// SPDX-License-Identifier: GPL-3.0-or-later
// The pause window: a small stay-on-top picture over the pit while the game is paused.
#pragma once

#include "model/KeyCommands.h"

#include <QImage>
#include <QWidget>

class TPauseForm : public QWidget {
    Q_OBJECT
public:
    // scale is the main window's design factor (screen dpi / 120); the window and its picture
    // are 400 x 270 times scale.
    explicit TPauseForm(QWidget* parent = nullptr, double scale = 1.0);

    // The keys of the game, whose pause key closes the window; none: the built-in keys.
    const TKeyMap* Keys = nullptr;

signals:
    // The window has been closed, by its keys, its close box or the window system.
    void Closed();

protected:
    // The pause key ("p" as built in) closes the window; "P" and a held key repeating do not.
    void keyPressEvent(QKeyEvent* event) override;
    // Releasing F4 closes the window, but only an F4 that went down while it was shown: the
    // release of the press that paused the game must not close it again at once.
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double Scale;
    // The picture, painted at the window's device pixels; painted again when they change.
    QImage Image1;
    // An F4 went down while the window was shown and has not yet come up.
    bool F4Down = false;
};
