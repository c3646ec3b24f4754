// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: a bare Qt Widgets window of the main window's size,
// a main window with a menu bar and a black central widget and nothing else, built with the
// game's flags and stopping at its first paint the same way.
#include "game/FirstPaint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.menuBar()->addMenu(QStringLiteral("&Spiel"))->addAction(QStringLiteral("&Neu"));
    auto* client = new QWidget(&window);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, Qt::black);
    client->setPalette(pal);
    client->setAutoFillBackground(true);
    window.setCentralWidget(client);
    // The main window's size: 835 pixels wide at 120 dpi, and as high as its columns need.
    const double scale = window.screen() ? window.screen()->logicalDotsPerInch() / 120.0 : 1.0;
    const int width = std::max(1, qRound(835 * scale));
    const int column = width / 30 * 3 / 2;
    window.resize(width, window.menuBar()->sizeHint().height() + width - (column + 1) - column * 5);
    AfterFirstPaint(&window, {});
    window.show();
    return app.exec();
}
