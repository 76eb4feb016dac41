// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/DataModule.h"
#include "core/Globals.h"
#include "files/SetLanguage.h"
#include "files/TempDir.h"
#include "link/PortMessages.h"

namespace {
class PortMessagesTest : public ::testing::Test {
protected:
    TempDir dir;
    UserConfigIn config{dir / "config"};
    void SetUp() override {
        InitDataModule(dir.Dir());
        // The [Ports] section maps COM3 to /dev/ttyUSB7; every expected text below that names a
        // device takes it from this entry.
        TempDir::Write(dir / "SysInfo.Ini", "[SysInfo]\n[Ports]\nCOM3=/dev/ttyUSB7\n");
        // The English table is loaded because each expected string below is compared with its
        // wording character for character.
        LoadMessageTable("English");
    }
};

TEST_F(PortMessagesTest, APortThatCannotBeOpenedSaysWhyAndWhatToDo) {
    const std::string denied = PortMessageText(LinkMessage::PortError, "COM3", "Permission denied", PortFault::Denied);
    EXPECT_EQ(denied, "Cannot Open Commcmication Port.\n"
                      "You may not use the device /dev/ttyUSB7. Add yourself to the group \"dialout\" and log in again:\n"
                      "    sudo adduser $USER dialout");
    EXPECT_EQ(PortMessageText(LinkMessage::PortError, "COM3", "No such file", PortFault::Absent),
              "Cannot Open Commcmication Port.\nThe device /dev/ttyUSB7 of COM3 is not there: is the cable plugged in?");
    EXPECT_EQ(PortMessageText(LinkMessage::PortError, "COM3", "Device busy", PortFault::Other),
              "Cannot Open Commcmication Port.\nCOM3 (/dev/ttyUSB7): Device busy");
    // A port name with no [Ports] entry and an empty reason gets neither a device nor a reason:
    // only the name follows the first line.
    EXPECT_EQ(PortMessageText(LinkMessage::PortError, "/dev/pts/5", "", PortFault::Other),
              "Cannot Open Commcmication Port.\n/dev/pts/5");
}

TEST_F(PortMessagesTest, NoRadioNamesThePortAndOtherMessagesStayAsTheyAre) {
    // Connection errors get the port and its device added on a line of their own; the messages in
    // the next loop come back unchanged.
    for (LinkMessage m : {LinkMessage::ComError, LinkMessage::ComErrorRetry, LinkMessage::LineLost})
        EXPECT_EQ(PortMessageText(m, "COM3", "", PortFault::None), MessageText(m) + "\nPort: COM3 (/dev/ttyUSB7)");
    for (LinkMessage m : {LinkMessage::ReadOk, LinkMessage::WriteOk, LinkMessage::ModError, LinkMessage::Force})
        EXPECT_EQ(PortMessageText(m, "COM3", "", PortFault::None), MessageText(m));
}

TEST_F(PortMessagesTest, DiagnosisOfADevice) {
    EXPECT_EQ(DiagnosePort(dir / "nothing-here"), PortFault::Absent);
    // /dev/null exists and opens, so no fault is found.
    EXPECT_EQ(DiagnosePort("/dev/null"), PortFault::None);
    EXPECT_EQ(DiagnosePort(dir.Dir()), PortFault::Other) << "a folder is no device";
    if (::geteuid() != 0) {  // the superuser opens anything
        TempDir::Write(dir / "locked", "");
        ::chmod((dir / "locked").c_str(), 0);
        // The file was given no permissions at all with chmod 0, so opening it is refused.
        EXPECT_EQ(DiagnosePort(dir / "locked"), PortFault::Denied);
    }
}
}  // namespace
