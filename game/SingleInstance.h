// SPDX-License-Identifier: GPL-3.0-or-later
// One running game per data folder: the first start holds a lock on the player's data folder
// for as long as it runs and listens on a local socket named after that folder; a later start
// on the same folder, whatever its runtime folder, session or user, hands over to it (the first
// window comes to the front) and ends before it creates any window of its own. The lock is the
// kernel's and the socket lies in the abstract namespace: both go with the process however it
// ends, so nothing is left behind. A plain Unix socket watched by the event loop: Qt's network
// module, and the libraries it brings, are not worth loading at start-up for one line each way.
#pragma once

#include <QObject>
#include <QString>

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // dataFolder: the folder of the player's files; it is made when it is missing.
    explicit TSingleInstance(QString dataFolder, QObject* parent = nullptr);
    ~TSingleInstance() override;

    enum class TClaim {
        First,        // this process is the game of its folder and now listens
        HandedOver,   // a running game of the folder was asked to come forward: end
        NotAnswering, // a game of the folder runs but did not answer in time: tell, and end
    };

    // Becomes the game of the data folder, or hands over to the one that runs, waiting at most
    // timeoutMs for its answer. A lock on the folder is never waited for: one that another
    // program holds, with no game listening, lets this start run. A folder that cannot be made
    // or opened lets this start run on its own.
    TClaim Claim(int timeoutMs = 1000);

    // The socket's name in the abstract namespace (without its leading zero byte); empty
    // until Claim has found the folder.
    const QString& Name() const { return Name_; }

signals:
    // A later start asks the running instance to show its window.
    void RaiseRequested();

private:
    enum class THandOver { Answered, NoAnswer, NoGame };
    // Asks a running instance to come to the front: it confirmed in time, it took the request
    // but did not confirm, or no game listens at all.
    THandOver HandOver(int timeoutMs);
    void Listen();

    // Takes a connection, and answers its request once the line has come.
    void Accept();
    void Serve(int connection);

    QString Folder;
    QString Name_;
    int FolderLock = -1;
    int Listener = -1;
};
