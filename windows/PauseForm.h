// The pause window: a small stay-on-top picture over the pit while the game is paused.
#pragma once

#include <QWidget>

class TPauseForm : public QWidget {
    Q_OBJECT
public:
    explicit TPauseForm(QWidget* parent = nullptr);

protected:
    // "p" closes the window.
    void keyPressEvent(QKeyEvent* event) override;
    // Releasing F4 closes the window.
    void keyReleaseEvent(QKeyEvent* event) override;
};
