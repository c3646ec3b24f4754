// The program's entry: one instance per user, then the modules and windows in their order,
// and the message loop until the main window closes.
#include "game/FluidSynthPlayer.h"
#include "game/Platform.h"
#include "game/SingleInstance.h"
#include "game/SpielFlaecheForm.h"
#include "windows/Look.h"
#include "windows/ToolbarWindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv) {
    // X11 where there is an X display, so that the game may place its windows itself.
    ApplyQtPlatformChoice();
    QApplication app(argc, argv);
    const QString title = GameTitle();

    // A running instance comes to the front instead, and this process ends before it has
    // created a window of its own.
    TSingleInstance instance(TSingleInstance::ServerName(title, TSingleInstance::CurrentUser()));
    if (!instance.Claim()) return 0;

    // The title is the main window's caption; other windows keep their own captions.
    QApplication::setApplicationName(QStringLiteral("kavorn"));
    // Qt's own dialogs speak German, like the game.
    QTranslator qtGerman;
    if (qtGerman.load(QStringLiteral("qtbase_de"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtGerman);

    // The sound cues play through FluidSynth, which starts on a thread of its own: start-up
    // never waits for the audio system. It outlives the window that plays through it.
    TFluidSynthPlayer sound;
    TFormEnvironment env;
    env.Sound = &sound;

    // The projection and the piece are members of the main window, made before its
    // components; the piece catalogue is static data. The window makes the hidden pause window
    // as it is created, and its creation ends with def.
    TSpielFlaeche_Form form(env);
    QObject::connect(&instance, &TSingleInstance::RaiseRequested, &form, [&form] {
        // In toolbar mode the detached window is the one the player sees.
        QWidget* shown = form.ToolbarWin && form.ToolbarWin->isVisible()
                             ? static_cast<QWidget*>(form.ToolbarWin)
                             : &form;
        if (shown->isMinimized()) {
            shown->showNormal();
        } else {
            shown->raise();
            shown->activateWindow();
        }
    });
    form.show();
    return app.exec();
}
