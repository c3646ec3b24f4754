// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/Informationen.h"
#include "windows/Look.h"

#include "windows/ScreenFit.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

// A transparent label in Arial bold italic; pixelHeight is the height of the letters (the em
// size), which is what the font's pixel size means.
QLabel* MakeLabel(QWidget* parent, const QString& text, int pixelHeight, const QRect& box,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    QFont font = ArialOf(pixelHeight);
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setGeometry(box);
    return label;
}
} // namespace

TInformationen::TInformationen(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Über 3D-Kavorn"));
    // The window keeps its pixel size on every screen.
    setFixedSize(330, 352);
    setAutoFillBackground(true);
    setPalette(BlackAndOrange(palette()));

    Label1 =
        MakeLabel(this, QStringLiteral("3D-Kavorn"), 40, QRect(72, 0, 201, 46), Qt::AlignHCenter);
    Label3 = MakeLabel(this, QStringLiteral("für Windows 95"), 20, QRect(96, 56, 148, 24),
                       Qt::AlignHCenter);
    Label2 = MakeLabel(this, QStringLiteral("Version 0.9c1"), 20, QRect(115, 80, 128, 24),
                       Qt::AlignLeft);
}

void TInformationen::showEvent(QShowEvent* event) {
    if (QWidget* parent = parentWidget())
        move(CentredOn(parent->window()->frameGeometry(), frameGeometry().size()));
    MoveInside(this, AvailableArea(this)); // never off the screen, whatever the main window does
    QDialog::showEvent(event);
}

void TInformationen::keyPressEvent(QKeyEvent* event) {
    if (event->text().isEmpty()) {
        QDialog::keyPressEvent(event);
        return;
    }
    close();
}
