// The sales comparison grid of the report: a subject column and three
// comparable columns on each of two pages. In the parent's report the
// columns hold comparables 1-3; in the market-data module's copy 4-6.
#pragma once

#include <array>
#include <cstddef>

#include "market/report/report_image.h"

namespace zeb::report {

// Adjustment rows of page 1 and page 2.
enum Page1Row { kFinancing1, kFinancing2, kDateOfSaleRow, kLocationRow, kSiteViewRow,
                kDesignRow, kQualityRow, kAgeRow, kConditionRow, kPage1Rows };
enum Page2Row { kBasement1, kBasement2, kFunctionalUtility, kHeatingCooling, kGarageCarport,
                kPorches1, kPorches2, kEnergy1, kEnergy2, kFireplaces, kOther1, kOther2,
                kPage2Rows };

constexpr int kGridColumns = 3;

struct Page1Subject {
  ReportField address1, address2, sales_price, price_per_sq_ft, data_source,
      living_area_adjustment, financing2, date_of_sale, location, site_view, design, quality,
      age, condition;
};

struct Page1Comparable {
  ReportField address1, address2, proximity, sales_price, price_per_sq_ft, data_source;
  std::array<ReportField, kPage1Rows> description, adjustment;
  ReportField net_plus, net_minus, net_adjustment, gross_percent, net_percent, adjusted_price;
};

struct Page2Subject {
  ReportField total_rooms, bedrooms, baths, living_area;
  std::array<ReportField, kPage2Rows> description;
};

struct Page2Comparable {
  ReportField total_rooms, bedrooms, baths, room_adjustment, living_area,
      living_area_adjustment;
  std::array<ReportField, kPage2Rows> description, adjustment;
};

// Where the grid's areas lie: the page-1 comparable columns, then page 2.
constexpr size_t kPage1SubjectOffset = 5508, kPage1ColumnsOffset = 5680, kPage1ColumnSize = 331;
constexpr size_t kPage2SubjectOffset = 6674, kPage2ColumnsOffset = 6847, kPage2ColumnSize = 299;
constexpr size_t kPage1ColumnsEnd = kPage1ColumnsOffset + kGridColumns * kPage1ColumnSize;
constexpr size_t kPage2ColumnsEnd = kPage2ColumnsOffset + kGridColumns * kPage2ColumnSize;

const Page1Subject& Page1SubjectColumn();
const Page2Subject& Page2SubjectColumn();
// Column k = 0-2; k outside that range is taken as 0.
const Page1Comparable& Page1Column(int k);
const Page2Comparable& Page2Column(int k);

}  // namespace zeb::report
