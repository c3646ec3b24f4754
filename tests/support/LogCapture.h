// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of the program's own log categories ("kavorn.*") while it lives, with their
// category; every other message goes on as before. Rules set through it are taken back at its
// end.
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

class TLogCapture {
public:
    struct TMessage {
        std::string Category;
        QtMsgType Type;
        QString Text;
    };

    TLogCapture() { Previous = qInstallMessageHandler(&TLogCapture::Handle); }
    ~TLogCapture() {
        qInstallMessageHandler(Previous);
        QLoggingCategory::setFilterRules(QString());
        Messages().clear();
    }
    TLogCapture(const TLogCapture&) = delete;
    TLogCapture& operator=(const TLogCapture&) = delete;

    // True when QT_LOGGING_RULES rules the categories from outside, over what a test sets.
    static bool RulesFromEnvironment() { return std::getenv("QT_LOGGING_RULES") != nullptr; }

    static void SwitchOn() { QLoggingCategory::setFilterRules(QStringLiteral("kavorn.*=true")); }

    static std::vector<TMessage>& Messages() {
        static std::vector<TMessage> messages;
        return messages;
    }

    // The messages of one category.
    static std::vector<TMessage> Of(const char* category) {
        std::vector<TMessage> of;
        for (const TMessage& m : Messages())
            if (m.Category == category) of.push_back(m);
        return of;
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (context.category && std::strncmp(context.category, "kavorn.", 7) == 0) {
            Messages().push_back({context.category, type, text});
            return;
        }
        if (Current()) Current()(type, context, text);
    }
    static QtMessageHandler& Current() {
        static QtMessageHandler previous = nullptr;
        return previous;
    }

    QtMessageHandler& Previous = Current();
};
