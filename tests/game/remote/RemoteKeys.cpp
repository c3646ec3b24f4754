// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in keyboard for the real program in the end-to-end tests: a plugin of the toolkit
// (loaded through QT_QPA_GENERIC_PLUGINS) that reads commands from the program's standard
// input and presses keys in it as a player would, and answers on its standard output what
// has the focus. Nothing of it is in the program; the tests bring it.
//
//   key F2          presses and releases a key (a QKeySequence text: "F2", "Alt+X", "x")
//   type Zoë        types each character
//   activate        makes the program's visible window the active one (a display without a
//                   window manager activates none by itself)
//   focus           answers "focus <object> <window> <text>": the focus widget's object
//                   name, its window's class and, for a line edit, its text
#include <QApplication>
#include <QGenericPlugin>
#include <QKeySequence>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTest>
#include <QWidget>

#include <unistd.h>

#include <cstdio>

namespace {

class TRemoteKeys : public QObject {
public:
    TRemoteKeys() {
        auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
            char chunk[512];
            const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
            if (n <= 0) {
                notifier->setEnabled(false);
                return;
            }
            Pending.append(chunk, n);
            for (qsizetype end; (end = Pending.indexOf('\n')) >= 0;) {
                const QString line = QString::fromUtf8(Pending.left(end));
                Pending.remove(0, end + 1);
                Run(line);
            }
        });
    }

private:
    static QWidget* Target() {
        if (QWidget* focus = QApplication::focusWidget()) return focus;
        if (QWidget* modal = QApplication::activeModalWidget()) return modal;
        return QApplication::activeWindow();
    }

    static void Answer(const QString& text) {
        const QByteArray bytes = text.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
        std::fflush(stdout);
    }

    void Run(const QString& line) {
        const QString command = line.section(u' ', 0, 0);
        const QString argument = line.section(u' ', 1);
        QWidget* target = Target();
        if (command == u"focus") {
            const auto* edit = qobject_cast<QLineEdit*>(target);
            Answer(QStringLiteral("focus %1 %2 %3")
                       .arg(target ? target->objectName() : QStringLiteral("-"),
                            target
                                ? QString::fromLatin1(target->window()->metaObject()->className())
                                : QStringLiteral("-"),
                            edit ? edit->text() : QString()));
            return;
        }
        if (command == u"activate") {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() &&
                    !(window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)) {
                    window->activateWindow();
                    window->setFocus();
                }
            Answer(QStringLiteral("done"));
            return;
        }
        if (!target) {
            Answer(QStringLiteral("nothing to press in"));
            return;
        }
        if (command == u"key") {
            const QKeyCombination key = QKeySequence::fromString(argument)[0];
            QTest::keyClick(target, key.key(), key.keyboardModifiers());
        } else if (command == u"type") {
            for (const QChar c : argument)
                QTest::sendKeyEvent(QTest::Click, target,
                                    static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                    Qt::NoModifier);
        }
        Answer(QStringLiteral("done"));
    }

    QByteArray Pending;
};

} // namespace

class TRemoteKeysPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "RemoteKeys.json")
public:
    QObject* create(const QString&, const QString&) override { return new TRemoteKeys; }
};

#include "RemoteKeys.moc"
