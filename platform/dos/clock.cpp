// The machine's local clock and its test stand-in.
#include "platform/dos/clock.h"

#include <time.h>

#include "platform/console/console.h"

namespace zeb {
namespace {

constexpr int kSecondsPerDay = 24 * 3600;

class SystemClock final : public Clock {
 public:
  TimeOfDay Time() override {
    const tm local = Now();
    return {local.tm_hour, local.tm_min, local.tm_sec};
  }
  CalendarDate Date() override {
    const tm local = Now();
    // tm counts years from 1900 and months from 0, so 90 and 0 become 1990 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  }

 protected:
  void Nap() override {
    // DOS counted the time in ticks of about 55 ms; polling faster gains nothing.
    const timespec nap = {0, 50'000'000};
    nanosleep(&nap, nullptr);
  }

 private:
  static tm Now() {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return local;
  }
};

SystemClock system_clock;
// Starts at the system clock and is changed only by ScopedClock, so it is never null before the
// first one is made.
Clock* current_clock = &system_clock;

}  // namespace

int SecondsOfDay(const TimeOfDay& time) {
  return time.hours * 3600 + time.minutes * 60 + time.seconds;
}

Clock& TheClock() { return *current_clock; }

void Clock::Pause() {
  ShowPendingOutput();
  Nap();
}

// Keeping the previous clock lets scopes nest, provided they end in the reverse order of their
// making.
ScopedClock::ScopedClock(Clock& clock) : previous_(current_clock) { current_clock = &clock; }
ScopedClock::~ScopedClock() { current_clock = previous_; }

// The remainder keeps seconds_ within 0-86399, so a time of 24:00:00 becomes midnight.
FakeClock::FakeClock(TimeOfDay time, CalendarDate date, int step)
    : seconds_(SecondsOfDay(time) % kSecondsPerDay), date_(date), step_(step) {}

TimeOfDay FakeClock::Time() {
  return {seconds_ / 3600, seconds_ / 60 % 60, seconds_ % 60};
}

void FakeClock::Nap() {
  ++pauses_;
  Advance(step_);
}

void FakeClock::Set(TimeOfDay time) { seconds_ = SecondsOfDay(time) % kSecondsPerDay; }

void FakeClock::Advance(int seconds) {
  // The second remainder handles steps back: from 10, Advance(-20) gives -10, then 86390, which is
  // 23:59:50.
  seconds_ = ((seconds_ + seconds) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
}

}  // namespace zeb
