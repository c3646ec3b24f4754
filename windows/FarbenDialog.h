// SPDX-License-Identifier: GPL-3.0-or-later
// The colour dialog: gives each of the eighteen depths a colour from the DOS palette, the
// Windows palette or the colour chooser. Its panels are a working copy; the caller takes
// Colours() into the pit's depth colours only when the dialog was accepted.
#pragma once

#include "model/GameSettings.h"

#include <QDialog>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class TColourPanel;

class TFarbenDialog : public QDialog {
    Q_OBJECT
public:
    // `depthColours` are the pit's colours (entries 1..18, $00BBGGRR), read again at every
    // activation; they must outlive the dialog. `scale` turns the 120-dpi design sizes into
    // the screen's (logical dpi / 120). The dialog opens at its designed place on the screen's
    // free area `available` (the screen's when empty), shrunk and moved where it would not
    // lie wholly on it.
    explicit TFarbenDialog(const TDepthColours& depthColours, double scale = 1.0,
                           QWidget* parent = nullptr, const QRect& available = {});

    // The working copy: entries 1..18 as the depth panels show them, entry 0 unused (0).
    TDepthColours Colours() const;

    // The colour chooser: called with the colour to start from, returns the confirmed colour
    // or nothing when the player cancels. Qt's colour dialog unless replaced.
    std::function<std::optional<uint32_t>(uint32_t initial)> ChooseColour;

    // Handlers.
    void FormCreate();
    // Fills the depth panels from the pit's colours.
    void FormActivate();
    // A depth panel clicked: the mark moves there.
    void Aendern(TColourPanel* sender);
    // A palette panel or the depth column's own black background clicked: the marked depth
    // takes its colour.
    void FarbKlick(TColourPanel* sender);
    // "&Eigene Farbe..." and "O&riginalfarben" alike: the marked depth from the chooser.
    void OriginalfarbenClick();
    void OKButtonClick();
    void AbbruchButtonClick();
    void MarkPanel(TColourPanel* panel);
    void UnmarkPanel(TColourPanel* panel);

    // Components.
    TColourPanel* TiefenZeigerPanel = nullptr;
    std::array<TColourPanel*, 19> T{}; // T[1] .. T[18]; T[0] unused
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    TColourPanel* Panel31 = nullptr;           // the DOS palette
    std::array<TColourPanel*, 12> DosPanels{}; // rows left to right
    TColourPanel* Panel11 = nullptr;           // the Windows palette
    std::array<TColourPanel*, 18> WinPanels{}; // rows left to right
    QPushButton* FarbButton = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* AbbruchButton = nullptr;

    // The marked depth panel; never null once the dialog is made.
    TColourPanel* SelectedPanel = nullptr;

    static const std::array<uint32_t, 18> WindowsColours;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildComponents();
    int Design(int designPixels) const;
    // Whether `w` is this dialog or a window opened from it (its colour chooser).
    bool IsOwnWindow(const QWidget* w) const;

    const TDepthColours& DepthColours;
    double Scale;
    uint32_t LastChosen = 0; // the chooser's last confirmed colour in this showing
    // The dialog lost the activation to another window of the game, so coming back refills.
    bool RefillOnActivate = false;
};
