// A serial line on a pseudo-terminal standing in for the device: raw modes with the speed
// kept, the handshake, modes put back without a hang-up, carrier, and devices that fail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/line.h"
#include "platform/runtime_error.h"
#include "support/fd_reading.h"

namespace {

// The master end plays the modem and caller, the slave end the device. A line opens the slave a
// second time through its path, so the copy held here still works after the line has closed its
// own.
struct FakeSerialDevice {
    int master = -1;
    int slave = -1;  // held open like the BBS holds its device
    std::string path;
    FakeSerialDevice() {
        char name[256];
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        path = name;
        struct termios modes {};
        tcgetattr(slave, &modes);
        // A known speed, which the handshake test expects to find unchanged once the line is raw.
        cfsetispeed(&modes, B9600);
        cfsetospeed(&modes, B9600);
        // Set on purpose, so that the tests can see the line clear it.
        modes.c_cflag |= HUPCL;
        tcsetattr(slave, TCSANOW, &modes);
    }
    ~FakeSerialDevice() {
        // A test that closes the master itself sets it to -1; closing the number twice could hit a
        // descriptor opened since.
        if (master >= 0) close(master);
        if (slave >= 0) close(slave);
    }
    // Terminal modes belong to the device and not to a descriptor, so reading them through the
    // slave shows what the line set through its own.
    struct termios modes() const {
        struct termios m {};
        tcgetattr(slave, &m);
        return m;
    }
};

// The default handshake, 3, asks for both kinds of flow control.
LineOptions deviceOptions(const std::string& path, int handshake = 3) {
    LineOptions options;
    options.port = 1;
    options.devicePath = path;
    options.handshake = handshake;
    // Comes back as the location of the RuntimeError when opening fails.
    options.errorLocation = 150;
    return options;
}

TEST(LineSerial, DeviceIsSetRawWithTheSpeedKeptAndTheHandshakeAsked) {
    struct Case {
        int handshake;
        bool xonXoff;
        bool rtsCts;
    };
    // The handshake adds up: 1 is XON/XOFF, 2 is RTS/CTS, so 3 is both and 0 neither.
    for (const Case& c : std::vector<Case>{
             {0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}}) {
        SCOPED_TRACE(c.handshake);
        FakeSerialDevice device;
        Line line;
        lineOpen(line, deviceOptions(device.path, c.handshake));
        EXPECT_EQ(line.kind, LineKind::Serial);
        EXPECT_TRUE(line.ownsFds);
        struct termios m = device.modes();
        EXPECT_EQ(cfgetospeed(&m), B9600);
        // ICANON would hold input back until a line ends, ECHO would send it back to the caller,
        // and ISIG would turn a control byte such as 0x03 into a signal.
        EXPECT_EQ(m.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(m.c_oflag & OPOST, 0u);
        EXPECT_EQ((m.c_iflag & IXON) != 0, c.xonXoff);
        EXPECT_EQ((m.c_iflag & IXOFF) != 0, c.xonXoff);
        EXPECT_EQ((m.c_cflag & CRTSCTS) != 0, c.rtsCts);
        EXPECT_EQ(m.c_cflag & HUPCL, 0u) << "the door's close must not drop DTR";
        lineClose(line);
    }
}

TEST(LineSerial, BytesPassUnchanged) {
    FakeSerialDevice device;
    Line line;
    lineOpen(line, deviceOptions(device.path));
    // Each byte after the x is one a terminal in its usual modes may alter or act on: CR can
    // become LF, 0x7f erases, 0x03 interrupts.
    ASSERT_EQ(write(device.master, "x\r\x7f\x03", 4), 4);
    std::string got;
    // Reads do not wait, so the test looks up to 50 times, 10 ms apart, about half a second at
    // most.
    for (int i = 0; i < 50 && got.size() < 4; ++i) {
        poll(nullptr, 0, 10);
        while (lineDataWaiting(line)) got.push_back(static_cast<char>(lineReadChar(line)));
    }
    EXPECT_EQ(got, "x\r\x7f\x03");
    // Output processing could put a CR before the LF, and a telnet line would double the 0xff; a
    // serial line must do neither.
    lineSendString(line, "a\n\xff");
    EXPECT_EQ(readAvailable(device.master, 100), "a\n\xff");
    lineClose(line);
}

TEST(LineSerial, CloseRestoresTheModesFoundButKeepsTheCallUp) {
    FakeSerialDevice device;
    struct termios before = device.modes();
    Line line;
    lineOpen(line, deviceOptions(device.path));
    lineClose(line);
    struct termios after = device.modes();
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    // The one bit not put back. With HUPCL on again, the last close of the device would drop the
    // call.
    EXPECT_EQ(after.c_cflag, before.c_cflag & ~static_cast<tcflag_t>(HUPCL));
    EXPECT_EQ(line.kind, LineKind::None);
}

TEST(LineSerial, RefreshKeepsThePortOpenAndSetsItUpAgain) {
    FakeSerialDevice device;
    Line line;
    lineOpen(line, deviceOptions(device.path));
    // The same number that still answers fcntl after the refresh shows the port was not closed and
    // reopened.
    int fd = line.inFd;
    struct termios m = device.modes();
    m.c_lflag |= ICANON | ECHO;  // something changed the modes behind the door's back
    tcsetattr(device.slave, TCSANOW, &m);

    EXPECT_TRUE(lineRefresh(line));
    EXPECT_EQ(line.inFd, fd);
    EXPECT_NE(fcntl(fd, F_GETFL), -1);
    EXPECT_EQ(device.modes().c_lflag & (ICANON | ECHO), 0u);
    EXPECT_FALSE(lineCarrierLost(line));
    lineClose(line);
}

TEST(LineSerial, CarrierLostWhenTheFarEndHangsUp) {
    FakeSerialDevice device;
    Line line;
    lineOpen(line, deviceOptions(device.path));
    EXPECT_FALSE(lineCarrierLost(line));
    close(device.master);
    // Keeps the destructor from closing the master again.
    device.master = -1;
    EXPECT_TRUE(lineCarrierLost(line));
    lineClose(line);
}

// With no telnet option given, the handle's being a terminal is what makes the line Serial.
TEST(LineSerial, HandedOverTerminalIsASerialLineOfItsOwn) {
    FakeSerialDevice device;
    Line line;
    LineOptions options;
    options.inheritedFd = device.slave;
    lineOpen(line, options);
    EXPECT_EQ(line.kind, LineKind::Serial);
    EXPECT_EQ(device.modes().c_lflag & ICANON, 0u);
    lineSendString(line, "ok");
    EXPECT_EQ(readAvailable(device.master, 100), "ok");
    lineClose(line);
    EXPECT_NE(fcntl(device.slave, F_GETFL), -1) << "the BBS's handle stays open";
    // The modes found are put back on a handed-over terminal too, so line input is on again.
    EXPECT_NE(device.modes().c_lflag & ICANON, 0u);
}

TEST(LineSerial, TelnetHandleThatIsATerminalIsSetRawAndDecoded) {
    FakeSerialDevice device;
    Line line;
    LineOptions options;
    options.inheritedFd = device.slave;
    // Without this the terminal would become a Serial line, as in the test before.
    options.telnet = true;
    lineOpen(line, options);
    EXPECT_EQ(line.kind, LineKind::Telnet);
    EXPECT_EQ(device.modes().c_lflag & (ICANON | ECHO), 0u);
    // IAC WILL 1 is a three-byte command and is swallowed, so just the y comes through.
    ASSERT_EQ(write(device.master, "\xff\xfb\x01y", 4), 4);
    std::string got;
    for (int i = 0; i < 50 && got.empty(); ++i) {
        poll(nullptr, 0, 10);
        while (lineDataWaiting(line)) got.push_back(static_cast<char>(lineReadChar(line)));
    }
    EXPECT_EQ(got, "y");
    // A data byte of 255 goes out doubled, so that the far end does not take it for the start of a
    // command.
    lineSendString(line, "\xff");
    EXPECT_EQ(readAvailable(device.master, 100), "\xff\xff");
    lineClose(line);
}

TEST(LineSerial, DeviceThatCannotBeOpenedIsAClearRunTimeError) {
    // An ordinary empty file can be opened but is not a terminal, which gives a failure of its
    // own.
    std::string file = testing::TempDir() + "lexidie_not_a_tty";
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    struct Case {
        LineOptions options;
        int16_t number;
        std::string failure;
    };
    LineOptions defaultDevice;
    // With no path given, the device name comes from the port less one, so port 99 is /dev/ttyS98.
    defaultDevice.port = 99;
    defaultDevice.errorLocation = 150;
    const std::vector<Case> cases = {
        {deviceOptions("/nonexistent/ttyS0"), kErrDeviceUnavailable,
         "cannot open /nonexistent/ttyS0: No such file or directory"},
        {deviceOptions(file), kErrDeviceUnavailable,
         "cannot open " + file + ": not a serial device"},
        {defaultDevice, kErrDeviceUnavailable,
         "cannot open /dev/ttyS98: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        Line line;
        try {
            lineOpen(line, c.options);
            // Reached only if lineOpen returns instead of throwing.
            FAIL() << "opened";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number, c.number);
            EXPECT_EQ(e.location, 150);
        }
        // The reason is left in the line even though the call threw; the exception is checked just
        // for number and location.
        EXPECT_EQ(line.openFailure, c.failure);
        EXPECT_EQ(line.kind, LineKind::None);
    }
    std::remove(file.c_str());
}

// Port 0 with no handle is no line at all, yet the calls still work on it: nothing waits, a send
// does nothing, and the poll descriptor is -1, which poll skips.
TEST(LineSerial, PortZeroOpensNothing) {
    Line line;
    lineOpen(line, LineOptions{});
    EXPECT_EQ(line.kind, LineKind::None);
    EXPECT_FALSE(lineCarrierLost(line));
    EXPECT_FALSE(lineDataWaiting(line));
    lineSendString(line, "x");
    EXPECT_EQ(linePollFd(line), -1);
}

}  // namespace
