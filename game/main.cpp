// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: one game per data folder, then the modules and windows in their order,
// and the message loop until the main window closes.
#include "game/DesktopIdentity.h"
#include "game/EndSignals.h"
#include "game/FirstPaint.h"
#include "game/Platform.h"
#include "game/SingleInstance.h"
#include "game/SpielFlaecheForm.h"
#include "gamepad/Gamepad.h"
#include "sound/SoundModule.h"
#include "storage/DataFolder.h"
#include "windows/Look.h"
#include "windows/ToolbarWindow.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QStyleHints>
#include <QTranslator>

#include <algorithm>
#include <thread>

int main(int argc, char** argv) {
    // X11 where there is an X display, so that the game may place its windows itself.
    ApplyQtPlatformChoice();
    QApplication app(argc, argv);
    const QString title = GameTitle();

    // A game running on the same data folder comes to the front instead, and this process
    // ends before it has created a window of its own; one that does not answer is told of.
    TSingleInstance instance(
        QFile::decodeName(QByteArray::fromStdString(PlayerDataFolder().string())));
    switch (instance.Claim()) {
    case TSingleInstance::TClaim::First: break;
    case TSingleInstance::TClaim::HandedOver: return 0;
    case TSingleInstance::TClaim::NotAnswering: {
        QMessageBox box(QMessageBox::Warning, title,
                        QStringLiteral("3D-Kavorn läuft schon, antwortet aber nicht."),
                        QMessageBox::Ok);
        box.exec();
        return 1;
    }
    }

    // The system's font list is read on a thread of its own while the main window's controls
    // and menus are made, and the window's first text waits for it: this saves ~1.5 ms (5 %) of
    // the start-up to the first paint; bench/startup kavorn_startup_bench.
    std::thread fontList([] { QFontDatabase::families(); });

    // The title is the main window's caption; other windows keep their own captions.
    QApplication::setApplicationName(QStringLiteral("kavorn"));
    NameDesktopEntry();

    // The sound cues play through the FluidSynth module, loaded on a thread of its own once
    // the window is up: start-up never waits for the audio system. It outlives the window
    // that plays through it.
    TSoundModulePlayer sound(DefaultSoundModules(QCoreApplication::applicationDirPath()));
    // The gamepads through the SDL module, loaded on a thread of its own once the window is up,
    // like the sound; a held shift repeats as fast as a held key.
    TPadTiming padTiming;
    if (const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate(); rate > 0)
        padTiming.RepeatInterval = static_cast<uint32_t>(std::max(1, 1000 / rate));
    TGamepad gamepad(DefaultPadModules(QCoreApplication::applicationDirPath()), nullptr, padTiming);
    TFormEnvironment env;
    env.Sound = &sound;
    env.Gamepad = &gamepad;

    // The projection and the piece are members of the main window, made before its
    // components; the piece catalogue is static data. The window makes the hidden pause window
    // as it is created, and its creation ends with def.
    TSpielFlaeche_Form form(env);
    fontList.join();
    QObject::connect(&instance, &TSingleInstance::RaiseRequested, &form, [&form] {
        QWidget* shown = form.ShownWindow();
        if (shown->isMinimized()) {
            shown->showNormal();
        } else {
            shown->raise();
            shown->activateWindow();
        }
    });
    // A logout, kill, a closed terminal or Ctrl+C end the game as its close box does.
    TEndSignals endSignals;
    QObject::connect(&endSignals, &TEndSignals::Received, &form, [&form] { form.EndOnRequest(); });
    QTranslator qtGerman;
    AfterFirstPaint(&form, [&qtGerman, &sound, &gamepad] {
        // Qt's own dialogs speak German, like the game; none of them is in the first frame.
        if (qtGerman.load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&qtGerman);
        sound.Load();
        gamepad.Load();
        ShowGameIcon();
    });
    form.show();
    return app.exec();
}
