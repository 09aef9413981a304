/*
 * Creates the comment library file, opens it and inserts one record for each row of a fixed table.
 * A record's key is its section, its field and a running number, and the number comes from the
 * order of the rows alone. Each step returns a status, and the first one that is not kOk ends the
 * work and goes back to the caller.
 */
#include "parent/sample_comments.h"

#include <array>
#include <memory>

#include "kit/services/comment_record.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/create_buffer.h"

namespace zeb {
namespace {

// The record number is not stored here; WriteSampleComments derives it from the row's position.
struct SampleComment {
  int section, field;
  const char* description;  // at most 29 characters
  const char* text;
};

// Rows with the same section and field must stand together. If another field's row came between
// the two {1, 3} rows, the numbering would restart and both would get the key 1, 3, 1. A new
// comment for an existing field therefore belongs directly after that field's rows.
const SampleComment kComments[] = {
    {1, 2, "Platted lot", "Lot ___, ___________ Section ___, as recorded in Plat Book ___, Page ___."},
    {1, 3, "Owner occupied", "Owner occupied at the time of inspection."},
    {1, 3, "Tenant occupied", "Tenant occupied; the lease was not provided to the appraiser."},
    {1, 4, "Buckeye Federal", "Buckeye Federal Savings Bank, 4100 Northpointe Blvd., Columbus, OH 43219"},
    {2, 1, "Stable suburban", "The neighborhood is a stable suburban area of similar single-family homes, "
                              "convenient to schools, shopping and employment. No adverse influences were noted."},
    {2, 1, "Mixed age, older area", "An established area of homes of varied age and style, generally well "
                                    "maintained. Conformity of the subject with the area is good."},
    {2, 1, "New construction", "The area is under active development; new homes by several builders "
                               "compete with resales. Builder incentives are common."},
    {3, 1, "Typical interior lot", "Typical interior lot with public utilities. No apparent adverse "
                                   "easements or encroachments were noted."},
    {3, 1, "Not in flood zone", "The site is not in a FEMA special flood hazard area (Zone C)."},
    {3, 1, "Corner lot", "Corner lot with frontage on two streets; no adverse effect on marketability."},
    {6, 1, "Deck and porch", "Wood deck, covered front porch and insulated windows."},
    {6, 1, "Finished basement", "Partially finished basement with recreation room and half bath."},
    {6, 2, "Normal wear", "Physical depreciation is normal for the age of the home. No functional or "
                          "external obsolescence was observed."},
    {6, 2, "Updated", "The home has been updated, reducing its effective age below its actual age."},
    {6, 3, "Stable market", "Values are stable. Conventional financing is readily available at "
                            "market rates; seller concessions are not typical."},
    {6, 3, "Rising market", "Values have risen about 3% over the past year; marketing times are "
                            "under 90 days."},
    {7, 1, "Marshall & Swift", "Costs are based on Marshall & Swift data, adjusted to the local market. "
                               "Depreciation by the age-life method."},
    {7, 2, "Conforms", "The subject conforms to HUD/VA minimum property requirements."},
    {11, 1, "Same subdivision", "All sales are in the subject subdivision and are the most recent and "
                                "similar available."},
    {11, 1, "Paired sales", "Adjustments are derived from paired sales in the subject market."},
    {11, 2, "As is", "This appraisal is made as is. No personal property was included."},
    {11, 2, "Subject to completion", "This appraisal is made subject to completion per plans and "
                                     "specifications."},
    {11, 3, "Sales comparison weighted", "The sales comparison approach is given most weight; the cost "
                                         "approach supports it."},
    {11, 4, "FNMA guidelines", "Per lender instructions and FNMA guidelines."},
    {11, 5, "Licensed appraiser", "Ohio Certified Residential Appraiser #412345"},
};

}  // namespace

Status WriteSampleComments(const std::string& host_path) {
  // The record length and the single key are fixed when the file is created, so this must agree
  // with the layout that CommentRecord writes.
  const std::vector<uint8_t> spec =
      CreateBufferBuilder(uint16_t(CommentRecord::kCreatedLength), 1536, 0).Key({{1, 6, 0}}).Bytes();
  // Create only lays down the empty file; inserting needs the separate Open below.
  if (Status s = RecordFile::Create(host_path, spec, false); s != kOk) return s;
  std::unique_ptr<RecordFile> file;
  if (Status s = RecordFile::Open(host_path, false, file); s != kOk) return s;
  // Insert takes a key buffer. Its content is not used here, and 8 bytes are enough for the 6-byte
  // key.
  std::array<uint8_t, 8> key{};
  // No row has section 0, so the first row cannot match and gets number 1.
  int section = 0, field = 0, number = 0;
  for (const SampleComment& c : kComments) {
    // Must run before section and field are updated, as it compares the row with the one before
    // it. The first four rows, {1, 2}, {1, 3}, {1, 3} and {1, 4}, get the numbers 1, 1, 2 and 1.
    number = c.section == section && c.field == field ? number + 1 : 1;
    section = c.section;
    field = c.field;
    // A fresh record for each row keeps the end of a longer earlier text out of a shorter one.
    CommentRecord record;
    record.SetKey(section, field, number);
    record.SetDescription(c.description);
    record.SetText(c.text);
    // Nothing here takes back the rows already inserted when a later one fails; a new call starts
    // again from Create.
    if (Status s = file->Insert(record.Bytes(), 0, key); s != kOk) return s;
  }
  return kOk;
}

}  // namespace zeb
