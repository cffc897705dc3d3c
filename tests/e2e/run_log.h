// The player's account of a run: each step on standard output and the first failure on standard
// error, stamped with the seconds since the run began.
#pragma once

#include <chrono>
#include <string>

namespace e2e {

class RunLog {
public:
    void step(const std::string& what) const;
    // Says why the run failed; returns false, for the step that failed to return.
    bool fail(const std::string& reason) const;

private:
    double seconds() const;

    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

} // namespace e2e
