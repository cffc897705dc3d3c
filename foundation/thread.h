// zolt::util::Thread and zolt::util::Runnable: a thread object that runs a runnable (or its own run)
// on a new operating-system thread.
#pragma once

namespace zolt::util {

class Runnable {
public:
    virtual ~Runnable() = default;
    virtual void run() = 0;
};

// Each start runs on a new detached thread that nobody waits for. With a target, the new thread uses
// only the target, so the Thread may be destroyed while it runs; the target must outlive its run.
// Without a target the thread calls this object's own run, so the object must outlive that run.
class Thread {
public:
    explicit Thread(Runnable* target = nullptr) : target(target) {}
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Does nothing; a derived class overrides it instead of giving a target.
    virtual void run() {}
    // Returns at once. A thread that cannot be started simply does not run.
    virtual void start();
    virtual ~Thread() = default;

private:
    Runnable* target;
};

} // namespace zolt::util
