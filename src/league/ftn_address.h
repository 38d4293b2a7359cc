// FTN addresses (zone:net/node.point@domain) and where a binkp mailer's Binkley-style
// outbound (BSO) keeps the flow file for one.
//
// The outbound folder a board names is the one of its default zone; another zone's mail goes
// to a sibling folder with the zone as three hex digits (outbound.015 for zone 21), a point's
// into NNNNFFFF.pnt/ beside the node's files. Net, node and point are hex in the file names.
// A 5D domain picks which outbound a mailer uses; within one league all boards share the
// domain of the league's outbound, so the domain is kept and compared, not mapped to folders.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct FtnAddress {
    int zone = 0;
    int net = 0;
    int node = 0;
    int point = 0;
    std::string domain;  // lower case; "" = none given
};

// "21:1/101", "21:1/101.2", "21:1/101@fsxnet"; nullopt for anything else. Zone 1-4095, net
// and node 0-65535, point 0-65535, domain 1-8 letters or digits.
std::optional<FtnAddress> parseFtnAddress(std::string_view text);
// The address as written: the point only when not 0, the domain only when given.
std::string ftnAddressText(const FtnAddress& address);
// The same system: zone, net, node and point equal, and the domains equal where both give one.
bool sameFtnSystem(const FtnAddress& a, const FtnAddress& b);
// Orders addresses zone, net, node, point.
bool addressBefore(const FtnAddress& a, const FtnAddress& b);
// "21.1.101.0": the address in a file name (no ':' or '/').
std::string ftnFileTag(const FtnAddress& address);

// The flow file of `address` for normal-flavour mail, and the busy flag that claims the
// address while its flow file is changed: outbound/00010065.flo, outbound/00010065.bsy.
std::string flowFilePath(const std::string& outbound, int defaultZone, const FtnAddress& address);
std::string busyFlagPath(const std::string& outbound, int defaultZone, const FtnAddress& address);
// The folder holding those two (created when missing by the sender).
std::string flowFolder(const std::string& outbound, int defaultZone, const FtnAddress& address);
