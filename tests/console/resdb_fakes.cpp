/*
 * Resets the database globals around each test and puts default or visible records into the shared
 * database.
 */
#include "tests/console/resdb_fakes.h"

#include "console/io_records.h"
#include "console/resource_dbase.h"

#include <ostream>

namespace resdbtest {

void ResdbTest::SetUp() {
    ResetResourceDbaseGlobals();
}

void ResdbTest::TearDown() {
    ResetResourceDbaseGlobals();
}

void ResdbTest::CreateDefaults() {
    g_resourceDbase.CreateDefaultResources();
}

void ResdbTest::Show(int typeCode, int id) {
    PageObjectDbase* record = g_resourceDbase.FindRecord(typeCode, id);
    ASSERT_NE(record, nullptr) << typeCode << "/" << id;
    // Presence has to come first, since an absent record ignores SetEnabled.
    record->SetPresent(1);
    record->SetEnabled(1);
    record->m_nViewCount = 1;
}

}  // namespace resdbtest
