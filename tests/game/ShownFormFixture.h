// SPDX-License-Identifier: GPL-3.0-or-later
// A main window that is shown (offscreen) and active, for what needs a visible window: the
// layout, the shortcuts, keys sent through the toolkit.
#pragma once

#include "FormFixture.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QTest>

class ShownFormTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    // Gives the window a client area of w x h below its menu bar and lets the resize arrive.
    void ResizeClient(int w, int h) {
        Form->resize(w, Form->menuBar()->height() + h);
        QCoreApplication::processEvents();
    }

    // A single cube falling freely at (x, y, 1) of an empty pit.
    void FallingCubeAt(int x, int y) {
        C().NewGame();
        Pit().Clear();
        PlaceShape(0);
        ASSERT_TRUE(Piece().TryMove(x - 1, y - 1, 0));
    }
};
