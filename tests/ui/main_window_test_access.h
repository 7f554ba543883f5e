#pragma once
// What the window tests set directly that no control sets: the window's own state, reached by
// name, for the cases that a mouse or keyboard cannot set up.
#include "ui/principal.h"

namespace corvelo {

struct MainWindowTestAccess {
    static QString &remembered_error_key(TfrmPrincipal &w) { return w.remembered_error_key_; }
    static bool &selecting_error_word(TfrmPrincipal &w) { return w.selecting_error_word_; }
};

} // namespace corvelo
