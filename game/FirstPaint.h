// SPDX-License-Identifier: GPL-3.0-or-later
// What waits for the main window's first picture: anything the first frame does not show
// (the sound module, Qt's German texts) is done right after it, so the window comes up as
// fast as a bare one.
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <functional>
#include <utility>

// Runs `then` once, on the window thread, as soon as the widget's first paint is done.
// With KAVORN_STOP_AT_FIRST_PAINT set, the process stops itself (SIGSTOP) at that moment
// first, so that a start-up benchmark can look at it as it was when the picture came up.
inline void AfterFirstPaint(QWidget* widget, std::function<void()> then) {
    class TWatch : public QObject {
    public:
        TWatch(QWidget* w, std::function<void()> f) : QObject(w), Widget(w), Then(std::move(f)) {
            w->installEventFilter(this);
        }
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (watched == Widget && event->type() == QEvent::Paint) {
                Widget->removeEventFilter(this);
                // After the paint event the window's picture still has to go to the screen;
                // a zero timer fires once that is done.
                QTimer::singleShot(0, Widget, [then = std::move(Then)] {
                    if (qEnvironmentVariableIsSet("KAVORN_STOP_AT_FIRST_PAINT"))
                        std::raise(SIGSTOP);
                    if (then) then();
                });
                deleteLater();
            }
            return false;
        }

    private:
        QWidget* Widget;
        std::function<void()> Then;
    };
    new TWatch(widget, std::move(then));
}
