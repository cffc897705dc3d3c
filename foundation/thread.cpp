#include "foundation/thread.h"

#include "foundation/exceptions.h"
#include "platform/system/debug_output.h"

#include <system_error>
#include <thread>

namespace zolt::util {
namespace {

// A framework exception that leaves a worker's run would end the whole program; the worker ends
// instead and leaves the message for the developer.
template <class Body> void runGuarded(Body body) {
    try {
        body();
    } catch (const excp::Exception& e) {
        platform::system::debugOutput().write(e.getMessage());
        platform::system::debugOutput().write(u"\n");
    }
}

} // namespace

void Thread::start() {
    Runnable* runnable = target;
    try {
        if (runnable) {
            std::thread([runnable] { runGuarded([runnable] { runnable->run(); }); }).detach();
        } else {
            std::thread([this] { runGuarded([this] { run(); }); }).detach();
        }
    } catch (const std::system_error&) {
    }
}

} // namespace zolt::util
