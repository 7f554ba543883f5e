// Linked into every test program: unless the environment names a service already, the
// program's online services point at a closed local port, so that no test (nor a program it
// starts) reaches the maker's service, however the test is run.
#include <cstdlib>

namespace {

const bool offline = [] {
    setenv("CORVELO_SERVICO", "http://127.0.0.1:9/corvelo/?versao=", 0);
    return true;
}();

} // namespace
