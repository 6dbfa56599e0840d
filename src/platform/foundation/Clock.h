#pragma once
// Where the run loop reads the time: the real clock in the app, a manual clock in tests.
// Times are seconds since the Unix epoch.

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

class RealClock : public Clock {
public:
    double now() const override;
};

// Moves only when told; the run loop's advance() moves it and fires what falls due on the way.
class ManualClock : public Clock {
public:
    explicit ManualClock(double start = 1700000000.0) : now_(start) {}
    double now() const override { return now_; }
    void set(double t) { now_ = t; }

private:
    double now_;
};

}  // namespace platform
