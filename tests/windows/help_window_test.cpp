// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: it opens at the contents or at the keys, it never holds the game, and every
// link of the help leads somewhere.
#include "windows/HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The block of the section heading with this text, or an invalid block.
QTextBlock Heading(const QTextBrowser& browser, const QString& text) {
    // Walks the blocks in document order and returns the first match. Ordinary text, such as an
    // entry in the contents list, has heading level 0 and is passed over even if it holds the same
    // words.
    for (QTextBlock b = browser.document()->begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() > 0 && b.text().contains(text)) return b;
    // A default-constructed block is invalid, which callers can test with isValid().
    return {};
}

// Whether the whole heading lies inside the browser's visible area.
bool IsVisible(const QTextBrowser& browser, const QTextBlock& heading) {
    // The layout gives the place in the whole document, so the scroll position is taken off to get
    // the place in the window. A heading at 900 with the page scrolled to 880 stands at 20, and
    // with a height of 30 it needs a viewport of at least 50.
    const QRectF inDocument = browser.document()->documentLayout()->blockBoundingRect(heading);
    const double top = inDocument.top() - browser.verticalScrollBar()->value();
    return top >= 0 && top + inDocument.height() <= browser.viewport()->height();
}

// Gives each test a help window of its own that is not shown yet. ShowContents and HelpJump both
// have to show it themselves; what they did is read from the browser's source, its scroll bar and
// the place of the headings.
class HelpWindowTest : public ::testing::Test {
protected:
    // The tests on scrolling need a page taller than the window, and a fixed size keeps the place
    // of the headings from depending on a default size.
    void SetUp() override { help.resize(640, 480); }
    THelpWindow help;
};

TEST_F(HelpWindowTest, ContentsOpenAtTheTopWithoutHoldingAnything) {
    help.ShowContents();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the help is not modal";
    EXPECT_EQ(help.Browser->source(), THelpWindow::HelpSource());
    EXPECT_EQ(help.Browser->verticalScrollBar()->value(), 0);

    const QTextBlock title = Heading(*help.Browser, QStringLiteral("Spielanleitung"));
    ASSERT_TRUE(title.isValid());
    EXPECT_TRUE(IsVisible(*help.Browser, title));
    // The keys must be out of sight at the top of the page, or finding them visible after a jump
    // would prove nothing.
    const QTextBlock keys = Heading(*help.Browser, QStringLiteral("Steuerung"));
    ASSERT_TRUE(keys.isValid());
    EXPECT_FALSE(IsVisible(*help.Browser, keys)) << "the keys lie further down";
}

TEST_F(HelpWindowTest, SteuerungJumpShowsTheKeysHeading) {
    help.HelpJump(QStringLiteral("Steuerung"));
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(help.Browser->source().fragment(), QStringLiteral("Steuerung"));
    // A jump changes only the fragment; the page behind it is still the one ShowContents opens.
    EXPECT_EQ(help.Browser->source().adjusted(QUrl::RemoveFragment), THelpWindow::HelpSource());
    EXPECT_GT(help.Browser->verticalScrollBar()->value(), 0);
    const QTextBlock keys = Heading(*help.Browser, QStringLiteral("Steuerung"));
    ASSERT_TRUE(keys.isValid());
    EXPECT_TRUE(IsVisible(*help.Browser, keys));
}

TEST_F(HelpWindowTest, ContentsAfterAJumpGoBackToTheTop) {
    help.HelpJump(QStringLiteral("Steuerung"));
    help.ShowContents();
    // The whole address is compared, so a fragment left over from the jump would fail here.
    EXPECT_EQ(help.Browser->source(), THelpWindow::HelpSource());
    EXPECT_EQ(help.Browser->verticalScrollBar()->value(), 0);
    // And a second jump after that lands on the keys again.
    help.HelpJump(QStringLiteral("Steuerung"));
    EXPECT_TRUE(IsVisible(*help.Browser, Heading(*help.Browser, QStringLiteral("Steuerung"))));
}

TEST_F(HelpWindowTest, UnknownTopicStaysAtTheContents) {
    help.HelpJump(QStringLiteral("GibtEsNicht"));
    EXPECT_TRUE(help.isVisible());
    // An unknown topic still opens the window, and the address carries no fragment that leads
    // nowhere.
    EXPECT_EQ(help.Browser->source(), THelpWindow::HelpSource());
    EXPECT_EQ(help.Browser->verticalScrollBar()->value(), 0);
}

TEST_F(HelpWindowTest, AJumpIntoAHiddenWindowStillLandsOnTheKeys) {
    help.ShowContents();
    // The window is a member of the fixture, so closing only hides it and the next jump works on
    // the same object.
    help.close();
    help.HelpJump(QStringLiteral("Steuerung"));
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(IsVisible(*help.Browser, Heading(*help.Browser, QStringLiteral("Steuerung"))));
}

TEST_F(HelpWindowTest, EveryLinkLeadsToAnAnchorOfTheHelp) {
    // Nothing has been shown yet: the page is already loaded once the window is constructed.
    const QTextDocument* doc = help.Browser->document();
    QSet<QString> anchors;
    QStringList links;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // A fragment is a run of text with one character format, and that format carries both
            // the names a link can jump to and the address a link leads to.
            const QTextCharFormat f = it.fragment().charFormat();
            for (const QString& name : f.anchorNames()) anchors.insert(name);
            // A mere jump target can count as an anchor as well; it has no address, which is how
            // it is told from a link.
            if (f.isAnchor() && !f.anchorHref().isEmpty()) links << f.anchorHref();
        }
    ASSERT_GE(links.size(), 13) << "the contents list alone links every section";
    for (const QString& link : links) {
        SCOPED_TRACE(link.toStdString());
        // The checks below cut off the first character as the '#', so a link without one must stop
        // the test here.
        ASSERT_TRUE(link.startsWith(u'#')) << "only links inside the help";
        EXPECT_TRUE(anchors.contains(link.mid(1)));
        // The window's own lookup must agree with the anchors found in the page.
        EXPECT_TRUE(help.HasTopic(link.mid(1)));
    }
    EXPECT_TRUE(anchors.contains(QStringLiteral("Steuerung")));
}

TEST_F(HelpWindowTest, KeysSectionNamesEveryKeyOfTheGame) {
    help.HelpJump(QStringLiteral("Steuerung"));
    // Each cell of the key tables is a block of its own.
    QSet<QString> cells;
    bool inside = false;
    for (QTextBlock b = help.Browser->document()->begin(); b.isValid(); b = b.next()) {
        // Every heading sets the flag anew, so it is on from the heading that reads exactly
        // "Steuerung" up to the next heading of whatever level.
        if (b.blockFormat().headingLevel() > 0)
            inside = b.text().trimmed() == QStringLiteral("Steuerung");
        if (inside) cells.insert(b.text().trimmed());
    }
    // Whole cells are compared, not parts of them: a table that lacks F1 is not saved by its F10.
    const char* keys[] = {"Pfeil links / Pfeil rechts",
                          "Pfeil hoch / Pfeil runter",
                          "Enter",
                          "Leertaste",
                          "a / q",
                          "s / w",
                          "e / d",
                          "p, F4",
                          "F1",
                          "F2",
                          "F3",
                          "F5",
                          "F6",
                          "F7",
                          "F8",
                          "F9",
                          "F10",
                          "Alt+X"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(cells.contains(QString::fromLatin1(key)));
    }
}

TEST_F(HelpWindowTest, KeysSectionShowsTheKeysInForceEachTimeItIsOpened) {
    TKeyMap keys = TKeyMap::Builtin();
    // The window gets a pointer, not a copy. The changes made to the map below therefore show at
    // the next HelpJump without being handed over again.
    help.Keys = &keys;
    help.HelpJump(QStringLiteral("Steuerung"));
    const QString builtin = help.Browser->toPlainText();
    EXPECT_TRUE(builtin.contains(QStringLiteral("a / q")));
    keys.SetKey(TGameCommand::DrehenXVor, VK::Numpad0 + 7);
    keys.SetKey(TGameCommand::DrehenXZurueck, VK::SymbolKey + '<'); // shown as text, not markup
    help.HelpJump(QStringLiteral("Steuerung"));
    const QString chosen = help.Browser->toPlainText();
    EXPECT_TRUE(chosen.contains(QStringLiteral("Num 7 / <"))) << chosen.toStdString();
    // The phrase stands in the table and also in running text. Only the table follows the map, so
    // the count drops by exactly one and not to zero.
    EXPECT_EQ(chosen.count(QStringLiteral("a / q")), builtin.count(QStringLiteral("a / q")) - 1)
        << "the table's row changed; the built-in keys are still told in the text";
    // A place to be filled in is written as the command's name in braces; one that was missed
    // would still be readable in the text.
    for (size_t i = 0; i < GameCommandCount; ++i) {
        const QString name = QString::fromLatin1(CommandName(static_cast<TGameCommand>(i)));
        EXPECT_FALSE(chosen.contains(u'{' + name + u'}')) << "every key filled in";
    }
    EXPECT_TRUE(chosen.contains(QStringLiteral("Tastenbelegung")));
}

TEST_F(HelpWindowTest, EscClosesTheWindowWhereverTheFocusIs) {
    // The browser with the page, and each button above it.
    QList<QWidget*> targets{help.Browser};
    for (QPushButton* button : help.findChildren<QPushButton*>()) targets << button;
    // The browser and three buttons. The number guards against a search that finds no buttons and
    // a loop that then tests too little.
    ASSERT_EQ(targets.size(), 4);
    for (QWidget* target : targets) {
        SCOPED_TRACE(target->metaObject()->className());
        // Each pass ends with the window closed, so it has to be opened again for the next target.
        help.ShowContents();
        ASSERT_TRUE(help.isVisible());
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(help.isVisible());
    }
}

TEST_F(HelpWindowTest, OtherKeysAndEscWithAModifierLeaveItOpen) {
    help.ShowContents();
    QTest::keyClick(help.Browser, Qt::Key_Down);
    QTest::keyClick(help.Browser, Qt::Key_Escape, Qt::ShiftModifier);
    QTest::keyClick(help.Browser, Qt::Key_Q);
    // One check after all three keys is enough, because none of them would show a closed window
    // again.
    EXPECT_TRUE(help.isVisible());
    // Opened again after Esc, it is the same window at the contents.
    QTest::keyClick(help.Browser, Qt::Key_Escape);
    help.ShowContents();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.Browser->source(), THelpWindow::HelpSource());
}

} // namespace
