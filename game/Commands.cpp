// The menu commands that open the auxiliary windows or touch the player's files: the
// highscore table and its clearing, the colour dialog, the help, the About window, saving the
// settings and importing the DOS settings.
#include "game/FormHost.h"
#include "game/FormLayout.h"
#include "game/FormWidgets.h"
#include "game/GameMenus.h"
#include "game/SpielFlaecheForm.h"
#include "windows/FarbenDialog.h"
#include "windows/HelpWindow.h"
#include "windows/Highscore.h"
#include "windows/Informationen.h"
#include "windows/Look.h"
#include "windows/TastenDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace {

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}
} // namespace

void TSpielFlaeche_Form::InstallDefaultDialogs() {
    AskYesNo = [this](const QString& question) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigen"), question,
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setTextFormat(Qt::PlainText);
        return box.exec() == QMessageBox::Yes;
    };
    ShowNotice = [this](const QString& text, bool error) {
        // Over the highscore window while it has disabled this one for a name entry: a box
        // owned by a disabled window could not be answered.
        QWidget* owner = this;
        if (!isEnabled() && Ui->Highscore->isVisible()) owner = Ui->Highscore;
        QMessageBox box(error ? QMessageBox::Critical : QMessageBox::NoIcon, GameTitle(), text,
                        QMessageBox::Ok, owner);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    ChooseDosFile = [this] {
        QFileDialog dialog(this);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // The DOS edition wrote its names in capitals.
        dialog.setNameFilter(QStringLiteral("Konfigurationsdatei (config.dat CONFIG.DAT)"));
        dialog.setOption(QFileDialog::ReadOnly, true);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().first()
                   : QString();
    };
    ShowAbout = [this] {
        TInformationen about(this);
        about.exec();
    };
}

void TSpielFlaeche_Form::Informieren() {
    Cycle.RunModal([this] {
        ShowAbout();
        return false;
    });
}

void TSpielFlaeche_Form::Highscore1Click() {
    ShowHighscore();
}

void TSpielFlaeche_Form::ShowHighscore() {
    Cycle.RunModal([this] {
        Ui->Highscore->exec();
        return false;
    });
}

void TSpielFlaeche_Form::Highscorelschen1Click() {
    // The game is held while the questions are open: one that ended under them would open
    // the name entry behind a question that can no longer be answered.
    Cycle.RunModal([this] {
        if (AskYesNo(QStringLiteral("Soll die Highscore wirklich gelöscht werden?")) &&
            AskYesNo(QStringLiteral("Sind Sie ganz sicher?"))) {
            Ui->Highscore->Clear();
            Cycle.SetCounter(TCounter::Rekord, Ui->Highscore->TopScore());
        }
        return false;
    });
}

void TSpielFlaeche_Form::FarbenClick() {
    Cycle.RunModal([this] {
        TFarbenDialog dialog(Ui->SpielFlaeche->DepthColours, Layout->DesignScale, this);
        if (dialog.exec() == QDialog::Accepted) {
            Ui->SpielFlaeche->DepthColours = dialog.Colours();
            Ui->ShowDepthColours();
            Host->RenderPit();
        }
        return false;
    });
}

void TSpielFlaeche_Form::TastenClick() {
    Cycle.RunModal([this] {
        TTastenDialog dialog(Settings.Keys, Layout->DesignScale, this);
        if (dialog.exec() == QDialog::Accepted) Settings.Keys = dialog.Keys();
        return false;
    });
}

THelpWindow* TSpielFlaeche_Form::Help() {
    if (!HelpWindow) {
        HelpWindow = new THelpWindow(this);
        HelpWindow->Keys = &Settings.Keys;
    }
    return HelpWindow;
}

void TSpielFlaeche_Form::SpielanleitungClick() {
    Help()->ShowContents();
}

void TSpielFlaeche_Form::Steuerung1Click() {
    Help()->HelpJump(QStringLiteral("Steuerung"));
}

void TSpielFlaeche_Form::Einstellungenspeichern1Click() {
    const TSaveResult result = ConfigFile.Save(Settings, Ui->SpielFlaeche->DepthColours);
    if (!result.Ok) ShowCannotWrite(QFile::decodeName(QByteArray::fromStdString(result.Path)));
}

void TSpielFlaeche_Form::ShowCannotWrite(const QString& path) {
    Cycle.RunModal([&] {
        ShowNotice(QStringLiteral("Kann nicht nach %1 schreiben.").arg(path), true);
        return false;
    });
}

void TSpielFlaeche_Form::DosLadenClick() {
    Cycle.RunModal([this] {
        const QString file = ChooseDosFile();
        if (file.isEmpty()) return false;
        if (!ConfigFile.LoadDos(LocalPath(file), Settings, Ui->SpielFlaeche->DepthColours)) {
            ShowNotice(QStringLiteral("Falsche oder fehlerhafte Datei!"), false);
            return false;
        }
        ApplyLoadedSettings();
        Cycle.NewGame();
        return true;
    });
}

void TSpielFlaeche_Form::ApplyLoadedSettings() {
    Ui->ShowDepthColours();
    Ui->Menus->ShowSettings(Settings);
}
