// One running game per user: the first start listens on a local socket named after the
// title and the user; a later start hands over to it (the first window comes to the front)
// and ends before it creates any window of its own. A plain Unix socket watched by the event
// loop: Qt's network module, and the libraries it brings, are not worth loading at start-up
// for one line each way.
#pragma once

#include <QObject>
#include <QString>

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the socket's name or full path, usually ServerName(title, user).
    explicit TSingleInstance(QString name, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // The socket for a title and a user: letters, digits, '-' and '_' only, in the user's
    // runtime folder when there is one (else the system's folder for local sockets).
    static QString ServerName(const QString& title, const QString& user);
    // The name of the user running this process.
    static QString CurrentUser();

    // Becomes the running instance, or hands over to the one that runs. Returns true when this
    // process is the first and now listens; false when another instance took the hand-over
    // (this process should end). A name left behind by an instance that died is removed.
    bool Claim(int timeoutMs = 2000);

    const QString& Name() const { return Name_; }

signals:
    // A later start asks the running instance to show its window.
    void RaiseRequested();

private:
    // Asks a running instance to come to the front; true when it confirmed.
    bool HandOver(int timeoutMs);

    // Takes a connection, and answers its request once the line has come.
    void Accept();
    void Serve(int connection);
    // The socket's path: the name, or the name in the temporary folder when it is not a path.
    QString Path() const;

    QString Name_;
    int Listener = -1;
};
