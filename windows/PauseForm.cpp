#include "windows/PauseForm.h"

#include <QKeyEvent>

TPauseForm::TPauseForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle("Pause!");
    setFixedSize(400, 270);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
}

void TPauseForm::keyPressEvent(QKeyEvent* event) {
    if (event->text() == QStringLiteral("p")) close();
}

void TPauseForm::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4 && !event->isAutoRepeat()) close();
}
