// SPDX-License-Identifier: MIT
#include "UI/Printers/PrinterHelp.h"

#include <gtest/gtest.h>

namespace {

PrinterFinding finding(PrinterReason reason, const char* uri)
{
    PrinterFinding made;
    made.printer = PrinterInfo::initWithPrinterName("P", "", uri);
    made.reason = reason;
    return made;
}

} // namespace

TEST(PrinterHelp, IsTheRuleForAPrinterThatMayNotBeOpened)
{
    const auto help = helpFor(finding(PrinterReason::notPermitted, "usb://m/p?serial=1"));
    EXPECT_EQ(help.kind, PrinterHelpKind::addRule);
    EXPECT_EQ(help.text, udevRuleLine());
    EXPECT_NE(udevRuleLine().find("SUBSYSTEM"), std::string::npos);
    EXPECT_EQ(udevRuleLine().find('\n'), std::string::npos);
    EXPECT_EQ(udevRuleFile(), "/etc/udev/rules.d/70-vymkit.rules");
}

TEST(PrinterHelp, IsTheAddressForAQueueOfAnotherConnection)
{
    const struct {
        const char* uri;
        const char* address;
    } rows[] = {
        {"socket://192.0.2.7:9100", "192.0.2.7"},
        {"ipp://192.0.2.7/ipp/print", "192.0.2.7"},
        {"ipps://user:word@192.0.2.7:631/", "192.0.2.7"},
        {"socket://printer.example:9100", ""},
        {"socket://[2001:db8::1]:9100", ""},
        {"dnssd://Some%20Printer._ipp._tcp.local/", ""},
        {"file:/dev/null", ""},
    };
    for (const auto& row : rows) {
        const auto help = helpFor(finding(PrinterReason::otherConnection, row.uri));
        EXPECT_EQ(help.kind, PrinterHelpKind::typeAddress) << row.uri;
        EXPECT_EQ(help.text, row.address) << row.uri;
    }
}

TEST(PrinterHelp, IsNoneWhereTheReasonSaysItAll)
{
    for (const auto reason : {PrinterReason::candidate, PrinterReason::otherDriver,
                              PrinterReason::noAnswer, PrinterReason::otherModel})
        EXPECT_EQ(helpFor(finding(reason, "lpd://192.0.2.7/")).kind, PrinterHelpKind::none);
    // The driver's daemon is on this computer: its address would lead nowhere.
    EXPECT_EQ(helpFor(finding(PrinterReason::otherConnection, "tzrq://192.0.2.7/")).kind,
              PrinterHelpKind::none);
}

TEST(PrinterHelp, FindsTheHostInAPortString)
{
    EXPECT_EQ(hostOf("lpd://192.0.2.7:515/queue"), "192.0.2.7");
    EXPECT_EQ(hostOf("net:192.0.2.7"), "192.0.2.7");
    EXPECT_EQ(hostOf("net:2001:db8::1"), "2001:db8::1");
    EXPECT_EQ(hostOf("lpd://[::1]:515/"), "[::1]");
    EXPECT_EQ(hostOf("usb://Maker/Model?serial=1"), "");
    EXPECT_EQ(hostOf("192.0.2.7"), "");
    EXPECT_EQ(hostOf(""), "");
}
