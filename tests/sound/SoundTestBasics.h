// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the sound players share that needs nothing of FluidSynth: files written
// into a temporary folder, and a trap for anything written to the terminal.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

// Writes the bytes into the folder under the name and returns the file's path.
inline QString WriteTestFile(const QTemporaryDir& folder, const QString& name,
                             const QByteArray& bytes) {
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Catches everything written to standard output and standard error (the file descriptors,
// so C libraries are caught too) while it lives.
class TTerminalTrap {
public:
    TTerminalTrap() : File(std::tmpfile()) {
        std::fflush(stdout);
        std::fflush(stderr);
        SavedOut = dup(1);
        SavedErr = dup(2);
        dup2(fileno(File), 1);
        dup2(fileno(File), 2);
    }
    ~TTerminalTrap() {
        Release();
        std::fclose(File);
    }
    // Puts the terminal back and returns what was written meanwhile.
    std::string Release() {
        if (SavedOut >= 0) {
            std::fflush(stdout);
            std::fflush(stderr);
            dup2(SavedOut, 1);
            dup2(SavedErr, 2);
            close(SavedOut);
            close(SavedErr);
            SavedOut = SavedErr = -1;
        }
        std::string text;
        std::rewind(File);
        for (int c; (c = std::fgetc(File)) != EOF;) text.push_back(static_cast<char>(c));
        return text;
    }

private:
    std::FILE* File;
    int SavedOut = -1;
    int SavedErr = -1;
};
