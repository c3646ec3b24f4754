// SPDX-License-Identifier: GPL-3.0-or-later
// The game's help window: the German help built into the program, shown in a browser with
// its contents at the top and links between the sections. It is not modal and never holds
// the game.
#pragma once

#include "model/KeyCommands.h"
#include "model/PadButtons.h"

#include <QString>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    // parent is the main window: the help window stays a window of its own but closes with it.
    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows the window at the contents ("&Spielanleitung", F1).
    void ShowContents();
    // Shows the contents, then jumps to the section whose anchor is topic ("Steuerung" for
    // "S&teuerung", F3). An empty or unknown topic leaves the window at the contents.
    void HelpJump(const QString& topic);
    // Whether the help has an anchor of that name.
    bool HasTopic(const QString& topic) const;

    // Where the help lives in the program's resources.
    static QUrl HelpSource();
    // The help's text with the keys of the game in place of their commands' names ({Links}),
    // and with a pad connected, the table of its buttons in force.
    static QString HelpText(const TKeyMap& keys, const TPadMap* buttons = nullptr);

    // Shows the page again with the keys and buttons in force now, where it stands; nothing
    // while the window is hidden (it reads them when it is shown).
    void Refresh();

    // The keys the help names, read each time it is shown; none: the built-in keys.
    const TKeyMap* Keys = nullptr;
    // The pad's buttons, while a pad is connected; none: no pad, and the page names none.
    const TPadMap* Buttons = nullptr;

    QTextBrowser* Browser = nullptr;

protected:
    // Esc closes the window, like every other window of the game.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Brings the window up (restored if minimised) with its layout done, so that a jump finds
    // the anchor at its final place.
    void Present();
};
