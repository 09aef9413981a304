// The DOS clock: the time of day and today's date. Code that reads the time
// goes through TheClock(), so a test can put a FakeClock in its place and
// decide what every reading answers.
#pragma once

namespace zeb {

struct TimeOfDay {
  int hours = 0;    // 0-23
  int minutes = 0;  // 0-59
  int seconds = 0;  // 0-59
};

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31
};

// Seconds since midnight: hours x 3600 + minutes x 60 + seconds.
int SecondsOfDay(const TimeOfDay& time);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay Time() = 0;
  virtual CalendarDate Date() = 0;
  // A polling loop calls this between two readings to give the processor
  // away for a moment. The console's pending output is shown first.
  void Pause();

 protected:
  virtual void Nap() = 0;
};

// The local clock of the machine, unless a ScopedClock put another in place.
Clock& TheClock();

// While one lives, TheClock() answers `clock`, which must outlive it.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock* previous_;
};

// A clock that stands still until told otherwise; each Pause moves it on by
// `step` seconds, wrapping at midnight (the date is left as set).
class FakeClock final : public Clock {
 public:
  explicit FakeClock(TimeOfDay time = {}, CalendarDate date = {1990, 1, 1}, int step = 1);
  TimeOfDay Time() override;
  CalendarDate Date() override { return date_; }
  void Set(TimeOfDay time);
  void Advance(int seconds);
  int Pauses() const { return pauses_; }

 protected:
  void Nap() override;

 private:
  int seconds_;  // of the day
  CalendarDate date_;
  int step_;
  int pauses_ = 0;
};

}  // namespace zeb
