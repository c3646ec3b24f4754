// SPDX-License-Identifier: GPL-3.0-or-later
// The player's gamepad buttons in the settings file's section "Gamepad", by their bytes.
#include "storage/ConfigFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// The CRLF line ends and the lone byte F6 for the umlaut, which is not valid UTF-8, let a
// comparison show any re-encoding or re-ending of lines that a write has to leave alone.
const std::string Settings = "[Einstellungen]\r\nBreite=7\r\nH\xF6he=4\r\n";

// Serves both as the text a write must give and as input for a read, so line order, letter case
// and CRLFs all count. Tests that choose another button for Fallen replace the eight characters
// "Fallen=b" in a copy.
const std::string BuiltinGamepad = "[Gamepad]\r\n"
                                   "Links=dpleft\r\nRechts=dpright\r\nHoch=dpup\r\n"
                                   "Runter=dpdown\r\nTiefer=a\r\nFallen=b\r\n"
                                   "DrehenXVor=x\r\nDrehenXZurueck=y\r\n"
                                   "DrehenYVor=leftshoulder\r\nDrehenYZurueck=rightshoulder\r\n"
                                   "DrehenZVor=lefttrigger\r\nDrehenZZurueck=righttrigger\r\n"
                                   "Pause=start\r\n";

// Binary mode keeps each CRLF as two bytes on every platform. A file that cannot be opened gives
// an empty string, in which the caller's searches for section headers then fail.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With every command on its built-in button there is nothing to record, so the text comes back
// unchanged, even when it is empty.
TEST(GamepadButtonsFile, BuiltInButtonsAddNoSectionToAFileWithoutOne) {
    EXPECT_EQ(WritePadButtons(Settings, TPadMap::Builtin()), Settings);
    EXPECT_EQ(WritePadButtons("", TPadMap::Builtin()), "");
}

TEST(GamepadButtonsFile, AChosenButtonWritesTheSectionAfterTheSettingsLeftAsTheyWere) {
    TPadMap buttons = TPadMap::Builtin();
    buttons.SetButton(TGameCommand::Fallen, TPadButton::RightStick);
    // Settings already ends in CRLF, so the second CRLF makes the one blank line that parts the
    // new section from the old text.
    std::string expected = Settings + "\r\n" + BuiltinGamepad;
    expected.replace(expected.find("Fallen=b"), 8, "Fallen=rightstick");
    const std::string written = WritePadButtons(Settings, buttons);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(ReadPadButtons(written), buttons);
    EXPECT_EQ(WritePadButtons(written, buttons), written) << "saving twice changes nothing";
    // Back to the built-in buttons: the section stays and says so.
    EXPECT_EQ(WritePadButtons(written, TPadMap::Builtin()), Settings + "\r\n" + BuiltinGamepad);
}

TEST(GamepadButtonsFile, TheBuiltInButtonsHaveTheNamesThePadLibraryGivesThem) {
    EXPECT_EQ(ReadPadButtons(BuiltinGamepad), TPadMap::Builtin());
    // PadButtonCount must not cover None: its name is empty and an empty name reads as no button,
    // so the round trip would fail there.
    for (size_t i = 0; i < PadButtonCount; ++i) {
        const auto button = static_cast<TPadButton>(i);
        SCOPED_TRACE(PadButtonName(button));
        EXPECT_EQ(PadButtonFromName(PadButtonName(button)), button);
    }
    EXPECT_EQ(PadButtonFromName(""), std::nullopt);
    EXPECT_STREQ(PadButtonName(TPadButton::None), "");
}

TEST(GamepadButtonsFile, BadLinesFallBackToTheirBuiltInButtonsAndTheGoodOnesStay) {
    struct Row {
        const char* name;
        std::string line;
        TGameCommand command;
        TPadButton expected;
    };
    // Back and Guide are real button names but may not be given to a command, so they fall back
    // like an unknown name. "Fallen=a" falls back because Tiefer has no line here and keeps its
    // built-in A; Fallen then returns to B.
    const Row rows[] = {
        {"Chosen", "Fallen=rightstick", TGameCommand::Fallen, TPadButton::RightStick},
        {"AnyCase", "fALLEN=RightStick", TGameCommand::Fallen, TPadButton::RightStick},
        {"Blanks", "Fallen =  paddle1 ", TGameCommand::Fallen, TPadButton::Paddle1},
        {"Unknown", "Fallen=button7", TGameCommand::Fallen, TPadButton::B},
        {"Empty", "Fallen=", TGameCommand::Fallen, TPadButton::B},
        {"Back", "Fallen=back", TGameCommand::Fallen, TPadButton::B},
        {"Guide", "Pause=guide", TGameCommand::Pause, TPadButton::Start},
        {"TakenByABuiltInButton", "Fallen=a", TGameCommand::Fallen, TPadButton::B},
        {"AnAxisThatIsNoTrigger", "DrehenZVor=leftx", TGameCommand::DrehenZVor,
         TPadButton::LeftTrigger},
        {"Latin1Byte", "Fallen=\xFC", TGameCommand::Fallen, TPadButton::B},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The second line, Hoch=misc1, is valid in every row. It shows that a rejected line costs
        // only its own command and does not end the reading of the section.
        const TPadMap buttons =
            ReadPadButtons(Settings + "[Gamepad]\r\n" + row.line + "\r\nHoch=misc1\r\n");
        EXPECT_EQ(buttons.Button(row.command), row.expected);
        EXPECT_EQ(buttons.Button(TGameCommand::Hoch), TPadButton::Misc1) << "the line beside it";
    }
}

// Neither line wins by coming first: both claims to misc1 are dropped, while Pause keeps its
// choice. The bare LF line ends show that reading does not depend on CRLF.
TEST(GamepadButtonsFile, TwoCommandsOnOneButtonBothKeepTheirBuiltInButtons) {
    const TPadMap buttons = ReadPadButtons("[Gamepad]\nLinks=misc1\nRechts=misc1\nPause=paddle2\n");
    EXPECT_EQ(buttons.Button(TGameCommand::Links), TPadButton::DpadLeft);
    EXPECT_EQ(buttons.Button(TGameCommand::Rechts), TPadButton::DpadRight);
    EXPECT_EQ(buttons.Button(TGameCommand::Pause), TPadButton::Paddle2);
}

// Through the settings file itself: the section follows the keys', and a second save of what
// was read back gives the same bytes.
TEST(GamepadButtonsFile, AChosenButtonIsSavedAndReadBackByteForByte) {
    TempFolder dir;
    TConfigFile config;
    config.SetDir(dir.Path);
    TGameSettings chosen;
    chosen.Buttons.SetButton(TGameCommand::Fallen, TPadButton::Paddle1);
    // A key is changed too, so the later comparison of Keys cannot pass merely because both sides
    // hold defaults.
    chosen.Keys.SetKey(TGameCommand::Fallen, VK::Numpad0);
    TDepthColours colours{};
    ASSERT_TRUE(config.Save(chosen, colours).Ok);
    const std::string bytes = FileBytes(dir.Path / "3DKavorn.ini");
    const size_t tasten = bytes.find("\r\n[Tasten]\r\n");
    const size_t gamepad = bytes.find("\r\n[Gamepad]\r\n");
    ASSERT_NE(tasten, std::string::npos);
    ASSERT_NE(gamepad, std::string::npos);
    EXPECT_LT(tasten, gamepad);
    std::string expected = BuiltinGamepad;
    expected.replace(expected.find("Fallen=b"), 8, "Fallen=paddle1");
    // Skipping two bytes steps over the CRLF that was part of the search text. The substring runs
    // to the end of the file, so this also requires that nothing follows the section.
    EXPECT_EQ(bytes.substr(gamepad + 2), expected);

    // Starts from defaults, so the chosen button and key can only have come out of the file.
    TGameSettings read;
    config.Load(read, colours);
    EXPECT_EQ(read.Buttons, chosen.Buttons);
    EXPECT_EQ(read.Keys, chosen.Keys);
    ASSERT_TRUE(config.Save(read, colours).Ok);
    EXPECT_EQ(FileBytes(dir.Path / "3DKavorn.ini"), bytes);
}

// The answer is a message for the player, or nullopt when the button may be taken. A button the
// command already holds is no conflict, and neither is one that no command uses.
TEST(GamepadButtonsFile, ATakenButtonIsRefusedAsATakenKeyIs) {
    const TPadMap& builtin = TPadMap::Builtin();
    EXPECT_EQ(PadRefusalOf(TPadButton::X, TGameCommand::Fallen, builtin),
              "X ist schon belegt: um die x-Achse vor.");
    EXPECT_EQ(PadRefusalOf(TPadButton::B, TGameCommand::Fallen, builtin), std::nullopt)
        << "its own button";
    EXPECT_EQ(PadRefusalOf(TPadButton::Paddle3, TGameCommand::Fallen, builtin), std::nullopt);
    // Back and Guide belong to no command in the built-in map, so this refusal comes from the
    // button itself and not from a clash.
    EXPECT_EQ(PadRefusalOf(TPadButton::Back, TGameCommand::Fallen, builtin),
              "Back startet ein neues Spiel und kann keinen Befehl bekommen.");
    EXPECT_EQ(PadRefusalOf(TPadButton::Guide, TGameCommand::Pause, builtin),
              "Guide gehört dem System und kann keinen Befehl bekommen.");
}

} // namespace
