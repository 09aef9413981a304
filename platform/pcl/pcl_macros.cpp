// Macros (define, execute, call, overlay, delete) and the cursor stack.
#include <algorithm>
#include <tuple>

#include "platform/pcl/pcl_interpreter.h"
#include "platform/pcl/symbol_sets.h"

namespace zeb::pcl {

namespace {

constexpr size_t kMaxPushed = 20;

}  // namespace

void PclInterpreter::MacroControl(const PclItem& item, PclReader& reader, int depth) {
  const int v = int(item.value.number);
  if (item.kind == PclItem::kTwoChar) {  // a reset inside a definition ends it
    defining_ = false;
    return;
  }
  if (item.letter == 'Y') {
    macro_id_ = v;
    return;
  }
  if (item.letter == 'S') {  // push (0) or pop (1) the cursor position
    if (v == 0 && pushed_.size() < kMaxPushed) {
      pushed_.emplace_back(env_.x, env_.y);
    } else if (v == 1 && !pushed_.empty()) {
      std::tie(env_.x, env_.y) = pushed_.back();
      pushed_.pop_back();
      ClampCursor();
    }
    return;
  }
  if (item.letter != 'X') {
    ++unsupported_;
    return;
  }
  auto current = macros_.find(macro_id_);
  switch (v) {
    case 0:  // start a definition: the bytes up to its end are the macro
      defining_ = true;
      define_start_ = reader.position();
      return;
    case 1: {  // end the definition
      if (!defining_) return;
      defining_ = false;
      const auto all = reader.bytes();
      const size_t end = std::clamp(item.sequence_start, define_start_, all.size());
      const size_t size = end - define_start_;
      if (!Budget(size / 16)) return;  // each definition copies its bytes
      const size_t replaced = current != macros_.end() ? current->second.bytes->size() : 0;
      if (macro_bytes_ - replaced + size > kMaxMacroBytes) {
        if (limit_reached_.empty()) limit_reached_ = "the macros need more memory than the printer has";
        return;
      }
      macro_bytes_ = macro_bytes_ - replaced + size;
      auto bytes = std::make_shared<const std::vector<uint8_t>>(
          all.begin() + std::ptrdiff_t(define_start_), all.begin() + std::ptrdiff_t(end));
      macros_[macro_id_] = Macro{std::move(bytes), false};
      return;
    }
    case 2:    // execute: the macro changes the environment it runs in
    case 3: {  // call: the environment comes back afterwards
      if (current == macros_.end() || depth >= kMaxMacroDepth) return;
      const auto bytes = current->second.bytes;  // kept alive if the macro deletes itself
      if (v == 2) {
        Run(*bytes, depth + 1);
        return;
      }
      const Environment saved = env_;
      Run(*bytes, depth + 1);
      const double x = env_.x, y = env_.y;
      env_ = saved;
      env_.x = x;
      env_.y = y;
      FontChanged();
      return;
    }
    case 4: overlay_ = true; overlay_id_ = macro_id_; return;
    case 5: overlay_ = false; return;
    case 6: macros_.clear(); macro_bytes_ = 0; return;
    case 7: DropTemporaryMacros(); return;
    case 8:
      if (current != macros_.end()) {
        macro_bytes_ -= std::min(macro_bytes_, current->second.bytes->size());
        macros_.erase(current);
      }
      return;
    case 9: if (current != macros_.end()) current->second.permanent = false; return;
    case 10: if (current != macros_.end()) current->second.permanent = true; return;
    default: ++unsupported_; return;
  }
}

void PclInterpreter::DropTemporaryMacros() {
  for (auto it = macros_.begin(); it != macros_.end();) {
    if (it->second.permanent) {
      ++it;
    } else {
      macro_bytes_ -= std::min(macro_bytes_, it->second.bytes->size());
      it = macros_.erase(it);
    }
  }
}

void PclInterpreter::RunOverlay(int depth) {
  if (!overlay_ || in_overlay_) return;
  auto it = macros_.find(overlay_id_);
  if (it == macros_.end()) return;
  const auto bytes = it->second.bytes;
  // The form is drawn in a fresh environment on the page's paper, and the
  // job's own environment comes back afterwards.
  const Environment saved = env_;
  const int copies = copies_;
  const auto pushed = pushed_;
  env_ = Environment();
  env_.paper = saved.paper;
  env_.orientation = saved.orientation;
  env_.font = FontSelection{kRoman8};
  env_.vmi = kUnitsPerInch / 6;
  env_.hmi = kUnitsPerInch / 10;
  DefaultMargins();
  FontChanged();
  in_overlay_ = true;
  Run(*bytes, std::max(depth, 1));
  in_overlay_ = false;
  env_ = saved;
  copies_ = copies;
  pushed_ = pushed;
  FontChanged();
}

}  // namespace zeb::pcl
