// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the key-latency benchmark: a bare Qt Widgets window of the game's size that
// shows each key press on a picture of the pit's size, the way the game shows a shift: a copy of
// a prepared picture with a few lines drawn over it, then an update of the widget. Nothing of
// the game's own drawing is used.
//
// usage: kavorn_minimal_key_window WIDTH HEIGHT   (the window's size in pixels)
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>

#include <cstdlib>

namespace {
class TKeyPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent*) override {
        // The pit's picture: a square as high as the client area, black with red lines.
        const int side = height();
        Picture = QImage(side, side, QImage::Format_RGB32);
        Picture.fill(Qt::black);
        QPainter p(&Picture);
        p.setPen(Qt::red);
        for (int i = 0; i <= 12; ++i)
            p.drawRect(i * side / 30, i * side / 30, side - 1 - i * side / 15,
                       side - 1 - i * side / 15);
        Screen = Picture.copy();
    }
    void keyPressEvent(QKeyEvent*) override {
        // The key shown over a fresh copy of the picture, into memory kept between keys: a mark
        // that moves with each key.
        ++Presses;
        QPainter p(&Screen);
        p.drawImage(0, 0, Picture);
        p.setPen(Qt::white);
        const int side = Picture.width(), x = side / 3 + (Presses % 2) * side / 8;
        p.drawRect(x, side / 3, side / 5, side / 5);
        p.drawLine(x, side / 3, x + side / 5, side / 3 + side / 5);
        update();
    }
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, Screen); }

private:
    QImage Picture, Screen;
    int Presses = 0;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.menuBar()->addMenu(QStringLiteral("&Spiel"))->addAction(QStringLiteral("&Neu"));
    auto* picture = new TKeyPicture(&window);
    picture->setFocusPolicy(Qt::StrongFocus);
    window.setCentralWidget(picture);
    window.resize(argc > 2 ? std::atoi(argv[1]) : 835, argc > 2 ? std::atoi(argv[2]) : 640);
    window.show();
    picture->setFocus();
    return app.exec();
}
