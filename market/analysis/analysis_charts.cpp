/*
 * Turns an analysis and its sales into two 1-bit charts. Each chart function first collects
 * matching x and y values, then hands Draw a callback that builds a Plot over axes fitted to those
 * values and paints the frame, the points and any fitted line. Draw owns the cairo surface and
 * context, so a Plot is only good inside the callback. Painting happens in gray-capable RGB, and
 * the surface is reduced to black and white once the callback has returned.
 */
#include "market/analysis/analysis_charts.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "kit/screen/dates.h"
#include "market/analysis/analysis_text.h"

namespace zeb::analysis {
namespace {

// The plot area inside the frame: room for the labels on the left and below.
constexpr double kLeft = 150, kRight = 30, kTop = 70, kBottom = 90;

// The range of one axis in data units. Span falls back to 1 when high is not above low, so that X,
// Y and TickStep can divide by it and take its logarithm.
struct Axis {
  double low = 0, high = 1;
  double Span() const { return high > low ? high - low : 1; }
};

Axis AxisOf(const std::vector<double>& values) {
  Axis a;
  if (values.empty()) return a;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  // The second term keeps a range open when all values are equal: a single price of 100000 gets a
  // pad of about 1000 and an axis from 99000 to 101000. The 1e-9 does the same when they are all
  // 0.
  const double pad = std::max((*hi - *lo) * 0.05, std::fabs(*hi) * 0.01 + 1e-9);
  a.low = *lo - pad;
  a.high = *hi + pad;
  return a;
}

// A step of 1, 2 or 5 times a power of ten giving about five ticks.
double TickStep(const Axis& a) {
  const double raw = a.Span() / 5;
  // The power of ten at or below the raw step. A span of 1870 gives raw 374 and power 100; 100 and
  // 200 are too small, so the step is 500.
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (raw <= m * power) return m * power;
  // Reached when raw lies above 5 times the power: 700 gives 1000.
  return 10 * power;
}

// Maps data values to dots and paints with the borrowed context, which it neither references nor
// destroys.
class Plot {
 public:
  Plot(cairo_t* cr, Axis x, Axis y) : cr_(cr), x_(x), y_(y) {}
  double X(double v) const {
    return kLeft + (v - x_.low) / x_.Span() * (kChartWidth - kLeft - kRight);
  }
  double Y(double v) const {
    // Cairo's y grows downwards, so the value is subtracted: the axis low lands at 780 - 90 = 690
    // and the high at 70.
    return kChartHeight - kBottom - (v - y_.low) / y_.Span() * (kChartHeight - kTop - kBottom);
  }

  // Here x and y are dots, not data values, and y is the baseline. Text that is not centred ends
  // at x, which lines up the labels left of the y axis.
  void Text(double x, double y, const std::string& text, double size, bool centred) {
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, text.c_str(), &e);
    cairo_move_to(cr_, centred ? x - e.width / 2 : x - e.width, y);
    cairo_show_text(cr_, text.c_str());
  }

  void Frame(const std::string& title, const std::string& x_label,
             const std::function<std::string(double)>& x_tick,
             const std::function<std::string(double)>& y_tick) {
    cairo_set_line_width(cr_, 4);
    // A 4-dot line is centred on its path, so an inset of 2 makes it cover exactly the outermost 4
    // dots.
    cairo_rectangle(cr_, 2, 2, kChartWidth - 4, kChartHeight - 4);
    cairo_stroke(cr_);
    cairo_set_line_width(cr_, 3);
    cairo_rectangle(cr_, kLeft, kTop, kChartWidth - kLeft - kRight, kChartHeight - kTop - kBottom);
    cairo_stroke(cr_);
    Text(kChartWidth / 2, 48, title, 36, true);
    Text((kLeft + kChartWidth - kRight) / 2, kChartHeight - 14, x_label, 28, true);
    cairo_set_line_width(cr_, 2);
    const double xs = TickStep(x_), ys = TickStep(y_);
    // Starts at the first multiple of the step inside the axis: low 1015 with step 500 starts at
    // 1500.
    for (double v = std::ceil(x_.low / xs) * xs; v <= x_.high; v += xs) {
      cairo_move_to(cr_, X(v), kChartHeight - kBottom);
      cairo_rel_line_to(cr_, 0, 12);
      cairo_stroke(cr_);
      Text(X(v), kChartHeight - kBottom + 42, x_tick(v), 26, true);
    }
    for (double v = std::ceil(y_.low / ys) * ys; v <= y_.high; v += ys) {
      cairo_move_to(cr_, kLeft, Y(v));
      cairo_rel_line_to(cr_, -12, 0);
      cairo_stroke(cr_);
      Text(kLeft - 18, Y(v) + 9, y_tick(v), 26, false);
    }
  }

  // Needs no clipping, because the axes are padded around the same values that are drawn as
  // points.
  void Point(double x, double y) {
    cairo_arc(cr_, X(x), Y(y), 5, 0, 2 * M_PI);
    cairo_fill(cr_);
  }

  // A line from x0 to x1 of f, clipped to the plot.
  void Curve(double x0, double x1, const std::function<double(double)>& f, double width) {
    // A cairo clip can only shrink, so the save and restore pair is what lifts it again for later
    // drawing.
    cairo_save(cr_);
    cairo_rectangle(cr_, kLeft, kTop, kChartWidth - kLeft - kRight, kChartHeight - kTop - kBottom);
    cairo_clip(cr_);
    cairo_set_line_width(cr_, width);
    for (int i = 0; i <= 60; ++i) {
      const double x = x0 + (x1 - x0) * i / 60;
      (i == 0 ? cairo_move_to : cairo_line_to)(cr_, X(x), Y(f(x)));
    }
    cairo_stroke(cr_);
    cairo_restore(cr_);
  }

  // A short thick bar at (x, y), `half` x-units either side, clipped to the plot.
  void Bar(double x, double y, double half) {
    cairo_save(cr_);
    cairo_rectangle(cr_, kLeft, kTop, kChartWidth - kLeft - kRight, kChartHeight - kTop - kBottom);
    cairo_clip(cr_);
    // The width follows the x scale, but the height is a fixed 12 dots centred on the value. A
    // quarter's middle can lie outside the months of the sales, hence the clip.
    cairo_rectangle(cr_, X(x - half), Y(y) - 6, X(x + half) - X(x - half), 12);
    cairo_fill(cr_);
    cairo_restore(cr_);
  }

 private:
  cairo_t* cr_;
  Axis x_, y_;
};

// Runs `draw` on a white surface and thresholds it into a bitmap.
Bitmap Draw(const std::function<void(cairo_t*)>& draw) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kChartWidth, kChartHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  draw(cr);
  cairo_destroy(cr);
  // Pending drawing must reach the memory before the pixels are read directly.
  cairo_surface_flush(surface);
  Bitmap b;
  b.width = kChartWidth;
  b.height = kChartHeight;
  // Rounded up to whole bytes: 1110 dots take 139 bytes, with 2 bits left over.
  b.stride = (kChartWidth + 7) / 8;
  b.rows.assign(size_t(b.stride) * size_t(b.height), 0);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int source_stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < b.height; ++y) {
    // Cairo's row stride is in bytes and may include padding, so the row is found before the cast
    // to 32-bit pixels.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * source_stride);
    for (int x = 0; x < b.width; ++x) {
      const uint32_t p = row[x];
      const int luminance =
          int(((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
      // Smoothed edges turn black when darker than half. Dot x = 10 is bit 0x20 of byte 1.
      if (luminance < 128) b.rows[size_t(y * b.stride + x / 8)] |= uint8_t(0x80 >> (x % 8));
    }
  }
  cairo_surface_destroy(surface);
  return b;
}

// An empty exclusion list excludes nothing; otherwise it needs an entry for every sale.
bool Included(const AnalysisInput& in, size_t i) { return in.excluded.empty() || !in.excluded[i]; }

std::string Thousands(double v) { return "$" + Figure(v / 1000, 0) + "k"; }

}  // namespace

bool Bitmap::Black(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  return (rows[size_t(y * stride + x / 8)] & (0x80 >> (x % 8))) != 0;
}

Bitmap PriceAreaChart(const Analysis& a, const AnalysisInput& in) {
  std::vector<double> xs, ys;
  for (size_t i = 0; i < in.sales.size(); ++i) {
    const Sale& s = in.sales[i];
    if (!Included(in, i) || s.price <= 0 || !s.figures[kLivingArea]) continue;
    xs.push_back(*s.figures[kLivingArea]);
    ys.push_back(s.price);
  }
  // The fitted line: the intercept plus every other rate at its mean.
  const PriceRegression& r = a.regression;
  const Coefficient* slope = r.Find(kLivingArea);
  double level = 0;
  if (slope) {
    for (const Coefficient& c : r.coefficients) {
      // A negative variable number marks the intercept, which is added as it is.
      if (c.variable < 0) {
        level += c.estimate;
        continue;
      }
      if (c.variable == kLivingArea) continue;
      double sum = 0;
      // Relies on every sale used in the fit having a figure for every fitted variable. A rate of
      // -600 with a mean of 20 lowers the level by 12000.
      for (size_t i : r.used) sum += *FigureAt(in.sales[i], c.variable, in.effective_day);
      level += c.estimate * sum / double(r.used.size());
    }
  }
  return Draw([&](cairo_t* cr) {
    Plot plot(cr, AxisOf(xs), AxisOf(ys));
    plot.Frame(
        "SALE PRICE AND LIVING AREA", "Living area (sq ft)", [](double v) { return Figure(v, 0); },
        Thousands);
    for (size_t i = 0; i < xs.size(); ++i) plot.Point(xs[i], ys[i]);
    if (slope && !xs.empty()) {
      const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
      plot.Curve(
          *lo, *hi, [&](double x) { return level + slope->estimate * x; }, 5);
    }
  });
}

Bitmap PerFootMonthChart(const Analysis& a, const AnalysisInput& in) {
  std::vector<double> xs, ys;
  for (size_t i : PerFootSales(in.sales, in.excluded)) {
    xs.push_back(MonthOf(in.sales[i].closed_day, in.effective_day));
    // Dereferences the living area unchecked, relying on PerFootSales to pick only sales that have
    // one.
    ys.push_back(in.sales[i].price / *in.sales[i].figures[kLivingArea]);
  }
  return Draw([&](cairo_t* cr) {
    Plot plot(cr, AxisOf(xs), AxisOf(ys));
    plot.Frame(
        "PRICE PER SQ FT BY MONTH", "Months from the effective date",
        [](double v) { return Figure(v, 0); }, [](double v) { return "$" + Figure(v, 0); });
    for (size_t i = 0; i < xs.size(); ++i) plot.Point(xs[i], ys[i]);
    if (a.trend.fitted && !xs.empty()) {
      const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
      // The trend is linear in the logarithm of the price per foot, so exp brings it back to
      // dollars. A slope of 0.01 multiplies the price by about 1.105 over ten months.
      plot.Curve(
          *lo, *hi, [&](double m) { return std::exp(a.trend.intercept + a.trend.slope * m); }, 5);
    }
    for (const QuarterMedian& q : a.quarters) {
      // The 15th of the quarter's second month: quarter 3 gives month 2 * 3 + 2 = 8, so 15 August.
      const int32_t middle = JulianDay(q.year, (q.quarter - 1) * 3 + 2, 15);
      plot.Bar(MonthOf(middle, in.effective_day), q.median_per_foot, 1.2);
    }
  });
}

}  // namespace zeb::analysis
