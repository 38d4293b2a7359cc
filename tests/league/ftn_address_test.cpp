// FTN addresses as sysops write them, and where the Binkley-style outbound keeps their mail.
#include "league/ftn_address.h"

#include <gtest/gtest.h>

#include "league/packet_names.h"

namespace {

// An accepted address is written back in one normal form: leading zeros go, a point of 0 is
// dropped and the domain becomes lower case. The rows fix the limits at zone 1 to 4095 and 65535
// for the other numbers, and refuse signs, surrounding blanks and empty parts.
TEST(FtnAddress, ParsesAndWritesBack) {
    struct Case {
        const char* text;
        const char* written;  // nullptr: refused
    };
    const Case cases[] = {
        {"21:1/101", "21:1/101"},
        {"2:5020/1042.7", "2:5020/1042.7"},
        {"21:1/101.0", "21:1/101"},
        {"21:1/101@FSXNet", "21:1/101@fsxnet"},
        {"4095:65535/65535.65535", "4095:65535/65535.65535"},
        {"0:1/1", nullptr},
        {"4096:1/1", nullptr},
        {"21:65536/1", nullptr},
        {"21:1", nullptr},
        {"21:1/", nullptr},
        {"21:1/101.", nullptr},
        {"21:1/101@", nullptr},
        {"21:1/101@toolongdomain", nullptr},
        {"21:1/101@fsx.net", nullptr},
        {" 21:1/101", nullptr},
        {"21:1/101 ", nullptr},
        {"21:+1/101", nullptr},
        {"021:001/0101", "21:1/101"},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto address = parseFtnAddress(c.text);
        // This has to be an ASSERT: if a row marked nullptr were parsed after all, going on would
        // compare a string with a null pointer.
        ASSERT_EQ(address.has_value(), c.written != nullptr);
        if (address) {
            EXPECT_EQ(ftnAddressText(*address), c.written);
        }
    }
}

// An address without a domain matches one with any domain, while two different domains do not
// match. The point counts too: no point means 0, which differs from .1.
TEST(FtnAddress, SameSystemIgnoresAMissingDomainOnly) {
    const auto plain = *parseFtnAddress("21:1/101");
    EXPECT_TRUE(sameFtnSystem(plain, *parseFtnAddress("21:1/101@fsxnet")));
    EXPECT_FALSE(
        sameFtnSystem(*parseFtnAddress("21:1/101@fsxnet"), *parseFtnAddress("21:1/101@agoranet")));
    EXPECT_FALSE(sameFtnSystem(plain, *parseFtnAddress("21:1/101.1")));
    EXPECT_FALSE(sameFtnSystem(plain, *parseFtnAddress("1:1/101")));
}

// Net and node become four hex digits each, so 4660/22136 gives 12345678. A zone other than the
// default adds its own three hex digits to the directory, as 1000 gives .3e8. A point moves the
// file into the node's .pnt directory, under the point as eight hex digits.
TEST(FtnAddress, FlowFilesOfTheBinkleyStyleOutbound) {
    struct Case {
        const char* address;
        const char* flow;
        const char* busy;
    };
    // The outbound of default zone 21.
    const Case cases[] = {
        {"21:1/101", "/out/00010065.flo", "/out/00010065.bsy"},
        {"21:4660/22136", "/out/12345678.flo", "/out/12345678.bsy"},
        {"21:1/101.2", "/out/00010065.pnt/00000002.flo", "/out/00010065.pnt/00000002.bsy"},
        {"2:5020/1042", "/out.002/139c0412.flo", "/out.002/139c0412.bsy"},
        {"1000:1/1@fsxnet", "/out.3e8/00010001.flo", "/out.3e8/00010001.bsy"},
        {"3:712/848.5", "/out.003/02c80350.pnt/00000005.flo", "/out.003/02c80350.pnt/00000005.bsy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const FtnAddress address = *parseFtnAddress(c.address);
        EXPECT_EQ(flowFilePath("/out", 21, address), c.flow);
        EXPECT_EQ(busyFlagPath("/out", 21, address), c.busy);
    }
}

// The inbound's files this league reads: its own packets, in whatever letter case the mailer
// stored them; never another league's or a partial file.
TEST(PacketNames, TheLeaguesOwnPacketsOnly) {
    const std::string own = standingsFileName("Word Dice League", *parseFtnAddress("21:1/101"), 17);
    // The point is written even when it is 0, and the sequence comes last before the extension.
    EXPECT_EQ(own, "lx-" + leagueTag("Word Dice League") + "-s-21.1.101.0-17.lxl");
    std::string upper = own;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        std::string name;
        bool read;
    };
    // The last row has the right prefix, tag and extension but nothing between them, so matching
    // both ends of a name is not enough.
    const Case cases[] = {
        {own, true},
        {upper, true},
        {tableFileName("Word Dice League", *parseFtnAddress("21:1/101"), 18), true},
        {standingsFileName("Another League", *parseFtnAddress("21:1/101"), 17), false},
        {own + ".hr", false},
        {"00010064.flo", false},
        {"lx-" + leagueTag("Word Dice League") + "-.lxl", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isLeaguePacketName("Word Dice League", c.name), c.read) << c.name;
}

}  // namespace
