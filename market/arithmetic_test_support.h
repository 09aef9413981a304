// For the arithmetic tests: a report image whose cells a test sets and
// reads by field, with the initialization settings back at their defaults.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "kit/services/init_settings.h"
#include "market/report/grid_fields.h"
#include "market/report/report_fields.h"
#include "market/report/report_image.h"

namespace zeb::testing {

class ArithmeticTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetInitSettings(); }
  void TearDown() override { ResetInitSettings(); }

  void Set(ReportField field, std::string_view text) { report_.View().SetText(field, text); }
  std::string Cell(ReportField field) const { return std::string(report_.View().Text(field)); }
  ReportView View() { return report_.View(); }

  ReportBuffer report_;
};

}  // namespace zeb::testing
