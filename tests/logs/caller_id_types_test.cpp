/*
 * Checks the caller ID type table in both directions, code to stored name and length, name to
 * code, stored name to display text and back, and then the rules that decide whether an ID fits
 * its type. One table of codes feeds the boundary test and also supplies the type names for the
 * empty-ID check. Display texts come from a language table that outlives a test, so the test that
 * swaps in translations has to put the empty table back. The last test links normalizing to
 * validating.
 */
#include "logs/caller_id_types.h"
#include "resources/string_table.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

struct TypeRow {
    int code;
    const char* name;  // stored name; "" for none
    int maxLength;
};

// Every code from below the table to above it.
const TypeRow kTypeRows[] = {
    {0, "", 0},
    {1, "Mobile", 4},
    {2, "Portable", 4},
    {3, "Zulk Unit", 4},
    {4, "Status", 3},
    {5, "Message", 3},
    {6, "DTMF", 8},
    {7, "PAVO Unit", 8},
    {8, "PAVO Status", 3},
    {9, "PAVO Message", 3},
    {10, "", 0},
    {11, "", 0},
    {12, "Trevi UFMI", 23},
    {13, "Trevi FMID", 13},
    {14, "Trevi Status", 3},
    {15, "", 0},
    {-1, "", 0},
};

}  // namespace

TEST(CallerIdTypes, CodesNamesAndLengthsAtTheTablesBoundaries) {
    for (const TypeRow& row : kTypeRows) {
        SCOPED_TRACE(row.code);
        const QString name = QString::fromLatin1(row.name);
        EXPECT_EQ(CallerIDTypeName(row.code), name);
        EXPECT_EQ(CallerIDMaxIdLength(row.code), row.maxLength);
        // The English display texts equal the stored names.
        EXPECT_EQ(CallerIDTypeDisplayName(row.code), name);
        // Codes 0, 10, 11, 15 and -1 share the empty name, so it cannot lead back to one code. The
        // loop below checks the empty name as an unknown one.
        if (!name.isEmpty()) {
            EXPECT_EQ(CallerIDTypeFromName(name), row.code);
            EXPECT_EQ(CallerIDMaxIdLengthForName(name), row.maxLength);
            EXPECT_EQ(CallerIDTypeNameFromDisplay(name), name);
            EXPECT_EQ(CallerIDTypeDisplayNameFromName(name), name);
        }
    }
    // Names compare exactly: no trimming, no case folding; the old mixed-case names are unknown.
    for (const char* unknown : {"", "Mobile ", "mobile", "Pavo Unit", "Unknown"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(CallerIDTypeFromName(unknown), CALLER_ID_UNLISTED);
        EXPECT_EQ(CallerIDMaxIdLengthForName(unknown), 0);
        // QString compares null and empty as equal, so either result passes here.
        EXPECT_EQ(CallerIDTypeDisplayNameFromName(unknown), QString());
        EXPECT_EQ(CallerIDTypeNameFromDisplay(unknown), QString());
    }
}

TEST(CallerIdTypes, TranslatedDisplayTextsMapBackToStoredNamesFirstInLookupOrder) {
    // Two entries carry the same text on purpose, so that the way back from "Radio" is ambiguous
    // and the lookup order decides.
    resources::SetLanguageTable(
        {{1218, "Radio"}, {1217, "Radio"}, {1219, "Unite Zulk"}, {368, "Etat Trevi"}});
    EXPECT_EQ(CallerIDTypeDisplayName(CALLER_ID_ZULK_UNIT), "Unite Zulk");
    EXPECT_EQ(CallerIDTypeDisplayNameFromName("Trevi Status"), "Etat Trevi");
    EXPECT_EQ(CallerIDTypeNameFromDisplay("Unite Zulk"), "Zulk Unit");
    // 1217 (Portable) is looked at before 1218 (Mobile).
    EXPECT_EQ(CallerIDTypeNameFromDisplay("Radio"), "Portable");
    // Display lookups go by the current text: with 1219 translated, the stored name is no longer a
    // display text.
    EXPECT_EQ(CallerIDTypeNameFromDisplay("Zulk Unit"), QString());
    // Left in place, the translations would break the English display texts that the boundary test
    // expects if it ran later.
    resources::SetLanguageTable({});
}

TEST(CallerIdTypes, ValidateChecksTheIdAgainstItsType) {
    struct Row {
        const char* type;
        const char* id;
        bool valid;
    };
    // Rows sit on both sides of a limit. PAVO Unit goes by value: 09999999 passes with eight
    // digits, 10000000 fails. F00 fails although it is below DEEE as a hexadecimal number, so the
    // digit F itself is refused. A Trevi UFMI part ends at 1048575 (2^20 - 1), and three such
    // parts with two stars give the 23 characters of the table. Trevi FMID ends at 2^40 - 1, which
    // has 13 digits.
    const Row rows[] = {
        // The type is trimmed, the ID is not.
        {"Mobile ", "1234", true},
        {" Mobile", "1234", true},
        {"Mobile", " 123", false},
        {"Mobile", "0000", true},
        {"Mobile", "12345", false},
        {"Mobile", "12a", false},
        {"Portable", "9999", true},
        {"Zulk Unit", "0000", false},
        {"Zulk Unit", "1", true},
        {"Zulk Unit", "DEEE", true},
        {"Zulk Unit", "dEeE", true},
        {"Zulk Unit", "DEEF", false},
        {"Zulk Unit", "F00", false},
        {"Zulk Unit", "12345", false},
        {"PAVO Unit", "9999999", true},
        {"PAVO Unit", "09999999", true},
        {"PAVO Unit", "10000000", false},
        {"PAVO Unit", "99999999", false},
        {"PAVO Unit", "A1", false},
        {"Status", "255", true},
        {"Status", "000", true},
        {"Status", "007", true},
        {"Status", "256", false},
        {"Status", "1234", false},
        {"Message", "255", true},
        {"PAVO Status", "256", false},
        {"PAVO Message", "0", true},
        {"DTMF", "12*#", true},
        {"DTMF", "abcd", true},
        {"DTMF", "12E", false},
        {"DTMF", "12345678", true},
        {"DTMF", "123456789", false},
        {"Trevi Status", "0", false},
        {"Trevi Status", "007", false},
        {"Trevi Status", "7", true},
        {"Trevi Status", "255", true},
        {"Trevi Status", "256", false},
        {"Trevi UFMI", "1*2*3", true},
        {"Trevi UFMI", "1*2", false},
        {"Trevi UFMI", "1**2*3", false},
        {"Trevi UFMI", "1048575*1048575*1048575", true},
        {"Trevi UFMI", "1048576*1*1", false},
        {"Trevi FMID", "1099511627775", true},
        {"Trevi FMID", "1099511627776", false},
        {"Trevi FMID", "01", false},
        {"Pavo Unit", "1", false},
        {"Unknown", "1234", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " / " + row.id);
        CallerIDRecord record;
        record.Type = row.type;
        record.ID = row.id;
        EXPECT_EQ(ValidateCallerIDRecord(record), row.valid);
    }
    // An empty ID is invalid for every type.
    for (const TypeRow& type : kTypeRows) {
        // The rows without a name take part too, so an empty type with an empty ID is refused as
        // well.
        CallerIDRecord record;
        record.Type = type.name;
        EXPECT_FALSE(ValidateCallerIDRecord(record)) << type.name;
    }
}

TEST(CallerIdTypes, NormalizeDtmfIdTurnsEAndFIntoStarAndPound) {
    const std::pair<const char*, const char*> rows[] = {
        {"1e2F", "1*2#"}, {"EFef", "*#*#"}, {"12*#", "12*#"}, {"abcd", "abcd"}, {"", ""}};
    for (const auto& [in, out] : rows) {
        // The function changes its argument in place, so every row needs a string of its own.
        QString id = in;
        NormalizeDtmfId(id);
        EXPECT_EQ(id, out) << in;
    }
    // "12E" is refused as a DTMF ID in the rows above. Normalized to "12*" it passes, so
    // normalizing has to come before validating.
    CallerIDRecord dtmf;
    dtmf.Type = "DTMF";
    dtmf.ID = "12E";
    NormalizeDtmfId(dtmf.ID);
    EXPECT_TRUE(ValidateCallerIDRecord(dtmf));
}
