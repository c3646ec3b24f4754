// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands that open the auxiliary windows or touch the player's files.
#include "game/FormCommands.h"
#include "game/FormHost.h"
#include "game/FormLayout.h"
#include "game/FormWidgets.h"
#include "game/GameLog.h"
#include "game/GameMenus.h"
#include "gamepad/Gamepad.h"
#include "model/GameCycle.h"
#include "windows/FarbenDialog.h"
#include "windows/HelpWindow.h"
#include "windows/Highscore.h"
#include "windows/Informationen.h"
#include "windows/Look.h"
#include "windows/TastenDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QMetaObject>

namespace {

// Carries out the menu commands around the game: showing and clearing the highscore, choosing
// colours and keys, the help, and saving or importing settings. The modal commands hand their body
// to Cycle.RunModal, and what a dialog yields is written to Cycle.Settings only after it was
// accepted. The help opens without RunModal, and saving enters it only to report a failure.
// Questions and notices go through four functions settled in the constructor, so the commands run
// the same with real or given dialogs.
std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}
} // namespace

TFormCommands::TFormCommands(QWidget& window, TFormWidgets& ui, TGameCycle& cycle,
                             const TFormLayout& layout, TFormHost& host,
                             const TFormDialogs& dialogs)
    : AskYesNo(dialogs.AskYesNo), ShowNotice(dialogs.ShowNotice),
      ChooseDosFile(dialogs.ChooseDosFile), ShowAbout(dialogs.ShowAbout), Window(window), Ui(ui),
      Cycle(cycle), Layout(layout), Host(host) {
    // Each function left empty gets the real dialog here. These lambdas capture this, so they hold
    // only while the object stays at its address.
    if (!AskYesNo)
        AskYesNo = [this](const QString& question) {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigen"), question,
                            QMessageBox::Yes | QMessageBox::No, &Window);
            box.setTextFormat(Qt::PlainText);
            // Closing the box with Escape counts as No, since only the Yes button gives true.
            return box.exec() == QMessageBox::Yes;
        };
    if (!ShowNotice)
        ShowNotice = [this](const QString& text, bool error) {
            // Over the highscore window while it has disabled this one for a name entry: a box
            // owned by a disabled window could not be answered.
            QWidget* owner = &Window;
            if (!Window.isEnabled() && Ui.Highscore->isVisible()) owner = Ui.Highscore;
            QMessageBox box(error ? QMessageBox::Critical : QMessageBox::NoIcon, GameTitle(), text,
                            QMessageBox::Ok, owner);
            // The text can contain a file path; as plain text, characters such as < in it are
            // shown and not read as markup.
            box.setTextFormat(Qt::PlainText);
            box.exec();
        };
    if (!ChooseDosFile)
        ChooseDosFile = [this] {
            QFileDialog dialog(&Window);
            dialog.setFileMode(QFileDialog::ExistingFile);
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            // The DOS edition wrote its names in capitals.
            dialog.setNameFilter(QStringLiteral("Konfigurationsdatei (config.dat CONFIG.DAT)"));
            dialog.setOption(QFileDialog::ReadOnly, true);
            // Cancelling and an empty selection both give an empty string, which DosLadenClick
            // takes as nothing to do.
            return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                       ? dialog.selectedFiles().first()
                       : QString();
        };
    if (!ShowAbout)
        ShowAbout = [this] {
            TInformationen about(&Window);
            about.exec();
        };
}

void TFormCommands::Informieren() {
    Cycle.RunModal([this] {
        ShowAbout();
        return false;
    });
}

void TFormCommands::Highscore1Click() {
    ShowHighscore();
}

void TFormCommands::ShowHighscore() {
    Cycle.RunModal([this] {
        Ui.Highscore->exec();
        return false;
    });
}

void TFormCommands::Highscorelschen1Click() {
    // The game is held while the questions are open: one that ended under them would open
    // the name entry behind a question that can no longer be answered.
    Cycle.RunModal([this] {
        // A No to the first question skips the second, so the table is cleared only after two
        // times Yes.
        if (AskYesNo(QStringLiteral("Soll die Highscore wirklich gelöscht werden?")) &&
            AskYesNo(QStringLiteral("Sind Sie ganz sicher?"))) {
            Ui.Highscore->Clear();
            // Asked for after the clearing, so that the panel shows the top score of the table as
            // it now stands.
            Cycle.SetCounter(TCounter::Rekord, Host.TopScore());
        }
        return false;
    });
}

void TFormCommands::FarbenClick() {
    Cycle.RunModal([this] {
        TFarbenDialog dialog(Cycle.Settings.DepthColours, Layout.DesignScale, &Window);
        if (dialog.exec() == QDialog::Accepted) {
            // The settings come first: the pit picture reads them through a pointer, so RenderPit
            // would otherwise draw with the old colours. The gauge bars are coloured separately.
            Cycle.Settings.DepthColours = dialog.Colours();
            Ui.ShowDepthColours(Cycle.Settings.DepthColours);
            Host.RenderPit();
        }
        return false;
    });
}

void TFormCommands::TastenClick() {
    Cycle.RunModal([this] {
        TTastenDialog dialog(Cycle.Settings.Keys, Cycle.Settings.Buttons, Layout.DesignScale,
                             &Window);
        // No disconnect is needed: Qt ends the connection when the dialog is destroyed at the end
        // of this body.
        if (Gamepad)
            QObject::connect(Gamepad, &TGamepad::ButtonPressed, &dialog,
                             &TTastenDialog::PadButtonChosen);
        if (dialog.exec() == QDialog::Accepted) {
            Cycle.Settings.Keys = dialog.Keys();
            Cycle.Settings.Buttons = dialog.Buttons();
        }
        return false;
    });
}

THelpWindow* TFormCommands::Help() {
    // Made once and then owned by Window as its parent. It gets pointers into Cycle.Settings, so
    // keys changed later in TastenClick need no new hand-over; Buttons stays null while no pad is
    // connected.
    if (!HelpWindow) {
        HelpWindow = new THelpWindow(&Window);
        HelpWindow->Keys = &Cycle.Settings.Keys;
        HelpWindow->Buttons = PadConnected ? &Cycle.Settings.Buttons : nullptr;
    }
    return HelpWindow;
}

void TFormCommands::ShowPadButtons(bool connected) {
    // Kept even when there is no help window yet, because Help() reads it when it makes one.
    PadConnected = connected;
    if (!HelpWindow) return;
    HelpWindow->Buttons = connected ? &Cycle.Settings.Buttons : nullptr;
    HelpWindow->Refresh();
}

void TFormCommands::SpielanleitungClick() {
    Help()->ShowContents();
}

void TFormCommands::Steuerung1Click() {
    Help()->HelpJump(QStringLiteral("Steuerung"));
}

void TFormCommands::Einstellungenspeichern1Click() {
    const TSaveResult result = ConfigFile.Save(Cycle.Settings, Cycle.Settings.DepthColours);
    if (!result.Ok) ShowCannotWrite(QFile::decodeName(QByteArray::fromStdString(result.Path)));
}

void TFormCommands::ShowCannotWrite(const QString& path) {
    qCWarning(lcFiles) << "cannot write" << path;
    Cycle.RunModal([&] {
        ShowNotice(QStringLiteral("Kann nicht nach %1 schreiben.").arg(path), true);
        return false;
    });
}

void TFormCommands::ShowTooLarge(const QString& path) {
    qCWarning(lcFiles) << path << "is too large: not read";
    // insert reports false for a path already in the set: a second call for the same file is
    // logged again but brings no second notice.
    if (!ToldTooLarge.insert(path).second) return;
    // Not from within the window's creation: the notice comes once the game is running.
    QMetaObject::invokeMethod(
        &Window,
        [this, path] {
            // ShowTooLarge has returned by the time this runs, hence the outer lambda's own copy
            // of path. Qt drops the queued call if Window is destroyed first.
            Cycle.RunModal([&] {
                ShowNotice(QStringLiteral("Die Datei %1 ist zu groß, um eine Datei von "
                                          "3D-Kavorn zu sein. Sie wird nicht gelesen und "
                                          "bleibt, wie sie ist.")
                               .arg(path),
                           false);
                return false;
            });
        },
        Qt::QueuedConnection);
}

void TFormCommands::DosLadenClick() {
    Cycle.RunModal([this] {
        const QString file = ChooseDosFile();
        if (file.isEmpty()) return false;
        // A refused file ends the command here, before the controls are updated or a new game
        // starts.
        if (!ConfigFile.LoadDos(LocalPath(file), Cycle.Settings, Cycle.Settings.DepthColours)) {
            qCWarning(lcFiles) << "DOS settings file" << file << "refused";
            ShowNotice(QStringLiteral("Falsche oder fehlerhafte Datei!"), false);
            return false;
        }
        // Gauge and menus take the imported settings before the new game begins. This path alone
        // returns true to RunModal, as the game that was held has been replaced.
        ApplyLoadedSettings();
        Cycle.NewGame();
        return true;
    });
}

void TFormCommands::LoadSettings(const QString& folder) {
    // Set before loading, since Load is given no path; the same ConfigFile object later serves
    // Save.
    ConfigFile.SetDir(LocalPath(folder));
    const SafeFile::ReadStatus status =
        ConfigFile.Load(Cycle.Settings, Cycle.Settings.DepthColours);
    const QString path =
        QFile::decodeName(QByteArray::fromStdString(ConfigFile.IniPath().string()));
    if (status != SafeFile::ReadStatus::Read)
        qCInfo(lcFiles) << "settings file" << path << "not read:" << ReadStatusText(status);
    // Other failures, such as a missing file, are only logged; this one also reaches the player.
    if (status == SafeFile::ReadStatus::TooLarge) ShowTooLarge(path);
}

// Updates the gauge and the menus only; unlike FarbenClick it does not render the pit.
void TFormCommands::ApplyLoadedSettings() {
    Ui.ShowDepthColours(Cycle.Settings.DepthColours);
    Ui.Menus->ShowSettings(Cycle.Settings);
}
