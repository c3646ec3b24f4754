// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout: the design sizes at the screen's density, the window fitted to its
// screen, and the three columns with the panels in them placed by hand as the window is resized.
#pragma once

#include <QRect>
#include <QSize>

#include <functional>

class QMainWindow;
struct TFormWidgets;

class TFormLayout {
public:
    TFormLayout(QMainWindow& window, TFormWidgets& ui) : Window(window), Ui(ui) {}

    // The design sizes (laid out for 120 dpi) at a screen of this logical density.
    void SetDensity(double logicalDpi);
    // A design size in this screen's pixels.
    int Design(int designPixels) const;
    double DesignScale = 1.0; // the screen's logical dpi / 120
    static constexpr int DesignFontHeight = 27;
    int FontCell = DesignFontHeight; // the window font's cell height, as last laid out

    // Has the pit view make memory ready for its first picture while the window is being
    // made: a square as high as the columns at the design size.
    // The window at its design size, fitted to its screen, and its columns placed.
    void TakeDesignSize();
    // Shrinks the window to a screen of this available area and keeps it on it; the screen is
    // a parameter so that small and odd screens can be tried without one.
    void FitToScreen(QRect available);
    // Scales the fonts, the columns and the panels with the client area.
    void Resize();
    // Stacks the three columns and the panels inside them from their current sizes.
    void PlaceColumns();
    // The pit view in a square of the columns' height beside the left column, the pit's
    // proportions centred in it; in the detached window at its corner, wrapped by the window.
    void PlacePitView();
    // The title picture at the top of the right column, no wider than the column.
    void ShowTitlePicture();
    // Draws the help area again once its size has changed.
    std::function<void()> HelpAreaResized;

    // The client height at which the three columns just fill a client width.
    static int ColumnsFitHeight(int clientWidth);
    // The largest rectangle of the starting proportions inside a client area: the width the
    // layout scales with and the height of its columns.
    static QSize LayoutArea(QSize client);

private:
    QMainWindow& Window;
    TFormWidgets& Ui;
    double TitleScale = 0, TitleRatio = 0; // of the picture shown
    // The height of the columns, which may be less than the client area's (the space below
    // them stays black); 0: the client area's height.
    int ColumnHeight = 0;
};
