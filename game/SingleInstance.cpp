#include "game/SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace {
const QByteArray RaiseRequest = "raise\n";
const QByteArray RaiseDone = "ok\n";

QString Sanitised(const QString& text) {
    QString out;
    for (const QChar ch : text) {
        const bool plain = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') ||
                           (ch >= u'0' && ch <= u'9') || ch == u'-' || ch == u'_';
        out += plain ? ch : QChar(u'_');
    }
    return out;
}
} // namespace

TSingleInstance::TSingleInstance(QString name, QObject* parent)
    : QObject(parent), Name_(std::move(name)) {
    connect(&Server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = Server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) return;
                if (socket->readLine() == RaiseRequest) {
                    emit RaiseRequested();
                    socket->write(RaiseDone);
                    socket->flush();
                }
                socket->disconnectFromServer();
            });
        }
    });
}

TSingleInstance::~TSingleInstance() {
    Server.close();
}

QString TSingleInstance::CurrentUser() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = qEnvironmentVariable("LOGNAME");
    if (user.isEmpty()) user = QString::number(getuid());
    return user;
}

QString TSingleInstance::ServerName(const QString& title, const QString& user) {
    const QString base = Sanitised(title) + u'-' + Sanitised(user);
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty() || !QDir(runtime).exists()) return base;
    return QDir(runtime).filePath(base);
}

bool TSingleInstance::Claim(int timeoutMs) {
    // Two starts at the same moment: the lock lets one of them look and listen first, and the
    // other then finds it.
    QString lockPath = Name_;
    if (!QDir::isAbsolutePath(lockPath)) lockPath = QDir::temp().filePath(Name_);
    QLockFile lock(lockPath + QStringLiteral(".lock"));
    lock.setStaleLockTime(timeoutMs * 2);
    lock.tryLock(timeoutMs * 2);
    if (HandOver(timeoutMs)) return false;
    // Nobody answers: a name still there is left over from an instance that died.
    QLocalServer::removeServer(Name_);
    Server.setSocketOptions(QLocalServer::UserAccessOption);
    Server.listen(Name_);
    return true;
}

bool TSingleInstance::HandOver(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(Name_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(RaiseRequest);
    socket.flush();
    // The running instance answers once its window has been asked to come forward; a running
    // instance that is busy still counts as running.
    while (!socket.canReadLine() && socket.waitForReadyRead(timeoutMs)) {
    }
    return true;
}
