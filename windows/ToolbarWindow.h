// SPDX-License-Identifier: GPL-3.0-or-later
// The detached toolbar window: a plain, black, stay-on-top window that holds only the pit view
// while toolbar mode is on. It has no game of its own; it tells the main window when the
// player wants to close it, activates, minimises or resizes it.
#pragma once

#include <QWidget>

class TToolbarWin : public QWidget {
    Q_OBJECT
public:
    explicit TToolbarWin(QWidget* parent = nullptr);

signals:
    // The close box: the window stays, the main window switches back.
    void CloseRequested();
    // The window became the active one (the resume check of a paused game).
    void Activated();
    // The window was minimised (true) or restored (false).
    void Minimised(bool minimised);
    // The client area has a new size.
    void Resized();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
