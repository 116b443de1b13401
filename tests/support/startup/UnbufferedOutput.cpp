// Linked into every test program: its output goes out unbuffered, so a case that ends the
// process abruptly still shows how far it came.
#include <cstdio>

namespace {
struct UnbufferedOutput {
    UnbufferedOutput()
    {
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        std::setvbuf(stderr, nullptr, _IONBF, 0);
    }
} const g_unbufferedOutput;
}
