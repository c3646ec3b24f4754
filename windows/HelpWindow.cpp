// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/HelpWindow.h"

#include "windows/ScreenFit.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

// The help lives in a static library: its resources are registered by name, or the linker
// would leave them out.
static void RegisterHelpResources() {
    // The macro refers to the resource's init function outside any namespace, so it has to stay in
    // a global function like this one. Calling it more than once is harmless.
    Q_INIT_RESOURCE(help);
}

namespace {
// The browser of the help: the page comes with the keys in force.
class THelpBrowser : public QTextBrowser {
public:
    // The two parameters are references to the window's own pointers, not copies. A later
    // assignment to its Keys or Buttons therefore shows at the next page load without telling the
    // browser.
    THelpBrowser(const TKeyMap* const& keys, const TPadMap* const& buttons, QWidget* parent)
        : QTextBrowser(parent), Keys(keys), Buttons(buttons) {}

    QVariant loadResource(int type, const QUrl& name) override {
        // The fragment is cut off before comparing, so a jump to "#Steuerung" still gets the
        // filled-in page. Anything else, such as a picture or another page, takes the ordinary
        // way.
        if (type == QTextDocument::HtmlResource &&
            name.adjusted(QUrl::RemoveFragment) == THelpWindow::HelpSource())
            return THelpWindow::HelpText(Keys ? *Keys : TKeyMap::Builtin(), Buttons);
        return QTextBrowser::loadResource(type, name);
    }

private:
    const TKeyMap* const& Keys;
    const TPadMap* const& Buttons;
};

// Captions go into HTML, so a key or button labelled "<" must arrive as "&lt;" or it would be read
// as the start of a tag.
QString Utf8Text(const char* utf8) {
    return QString::fromUtf8(utf8).toHtmlEscaped();
}

// The table of the pad's buttons in force, in the order of the keys' table.
QString PadTable(const TPadMap& buttons) {
    auto button = [&](TGameCommand command) {
        return Utf8Text(PadButtonCaption(buttons.Button(command)));
    };
    auto pair = [&](TGameCommand a, TGameCommand b) { return button(a) + " / " + button(b); };
    using C = TGameCommand;
    const std::pair<QString, QString> rows[] = {
        {pair(C::Links, C::Rechts) + QStringLiteral(", linker Stick"),
         QStringLiteral("Stein nach links / rechts schieben")},
        {pair(C::Hoch, C::Runter) + QStringLiteral(", linker Stick"),
         QStringLiteral("Stein nach oben / unten schieben")},
        {button(C::Tiefer), QStringLiteral("eine Ebene tiefer")},
        {button(C::Fallen), QStringLiteral("ganz nach unten fallen lassen")},
        {pair(C::DrehenXVor, C::DrehenXZurueck),
         QStringLiteral("um die x-Achse drehen (vor / zurück)")},
        {pair(C::DrehenYVor, C::DrehenYZurueck),
         QStringLiteral("um die y-Achse drehen (vor / zurück)")},
        {pair(C::DrehenZVor, C::DrehenZZurueck),
         QStringLiteral("um die z-Achse drehen (vor / zurück)")},
        {button(C::Pause), QStringLiteral("Pause und weiter")},
        {Utf8Text(PadButtonCaption(TPadButton::Back)), QStringLiteral("neues Spiel")},
    };
    QString html =
        QStringLiteral("<p>Mit dem Gamepad:</p>\n<table border=\"1\" cellspacing=\"0\">\n");
    // Both texts go into one arg() call, which fills %1 and %2 in a single pass, so a percent sign
    // in a caption is not taken for a placeholder.
    for (const auto& [what, does] : rows)
        html += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>\n").arg(what, does);
    return html + QStringLiteral("</table>\n");
}
} // namespace

// Reads the page afresh at each call and fills it in. The result is empty if the resource cannot
// be opened. It is static and may run before any window exists, so it registers the resources
// itself.
QString THelpWindow::HelpText(const TKeyMap& keys, const TPadMap* buttons) {
    RegisterHelpResources();
    QFile file(QStringLiteral(":/help/3dkavorn.html"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(file.readAll());
    for (size_t i = 0; i < GameCommandCount; ++i) {
        const auto command = static_cast<TGameCommand>(i);
        const std::string caption = KeyCaption(keys.Key(command));
        text.replace(QLatin1Char('{') + QLatin1String(CommandName(command)) + QLatin1Char('}'),
                     QString::fromUtf8(caption.data(), qsizetype(caption.size())).toHtmlEscaped());
    }
    text.replace(QStringLiteral("{Gamepad}"), buttons ? PadTable(*buttons) : QString());
    return text;
}

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    RegisterHelpResources();
    setWindowTitle(QStringLiteral("3D-Kavorn – Hilfe"));
    resize(640, 560);

    auto* contents = new QPushButton(QStringLiteral("&Inhalt"), this);
    auto* back = new QPushButton(QStringLiteral("&Zurück"), this);
    auto* forward = new QPushButton(QStringLiteral("&Vor"), this);
    // The buttons are connected only after the first page is loaded, so they miss what that load
    // signals and must start disabled here.
    back->setEnabled(false);
    forward->setEnabled(false);
    // Keys and Buttons are still null at this point, so the first load below shows the built-in
    // keys and no pad table. HelpJump reloads once they are set.
    Browser = new THelpBrowser(Keys, Buttons, this);
    Browser->setOpenExternalLinks(false);
    Browser->setSource(HelpSource());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Browser);

    connect(contents, &QPushButton::clicked, this, &THelpWindow::ShowContents);
    connect(back, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, Browser, &QTextBrowser::forward);
    connect(Browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
}

// This must name the same file that HelpText opens as ":/help/...", since loadResource recognises
// the page by this URL.
QUrl THelpWindow::HelpSource() {
    return QUrl(QStringLiteral("qrc:/help/3dkavorn.html"));
}

void THelpWindow::ShowContents() {
    HelpJump(QString());
}

// The order matters: Present settles the layout, the reload renews the document, and only then is
// the topic looked up in it. Going to an address on the page already shown just scrolls, so
// without the reload old key names would stay.
void THelpWindow::HelpJump(const QString& topic) {
    Present();
    Browser->reload(); // with the keys in force now
    QUrl url = HelpSource();
    if (!topic.isEmpty() && HasTopic(topic)) url.setFragment(topic);
    // Without a fragment the browser goes to the top of the page, also when it already
    // shows it.
    Browser->setSource(url);
}

void THelpWindow::Refresh() {
    if (isVisible()) Browser->reload();
}

// Walks every text fragment until one carries the anchor. The match is exact, capitals included:
// "steuerung" does not find "Steuerung".
bool THelpWindow::HasTopic(const QString& topic) const {
    const QTextDocument* doc = Browser->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(topic)) return true;
    return false;
}

void THelpWindow::Present() {
    // Whole on the screen, also a small one. Sized and placed before it is shown, so that the
    // window manager maps it there rather than placing a window too tall for the screen itself.
    layout()->activate();
    const QRect area = AvailableArea(this);
    if (!area.isEmpty()) {
        const QSize room = area.size() - FrameAllowance;
        // Each side is only ever reduced: with room for 600 by 800, a window of 640 by 560 becomes
        // 600 by 560.
        if (width() > room.width() || height() > room.height())
            resize(std::min(width(), room.width()), std::min(height(), room.height()));
        MoveInside(this, area);
    }
    // show() alone would leave a minimised window minimised, while showNormal() on any other would
    // undo a maximised one.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void THelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
