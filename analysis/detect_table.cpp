// The built-in detector table: one line per detector, in its step's slot (see detectors.h).
#include "analysis/detectors.h"

namespace corvelo {

namespace {

DetectorTable make_builtin_detectors()
{
    DetectorTable t;
    // t.steps[detector_step::EspacosEmBranco] = detectar_espacos_em_branco;
    // ...
    // t.detect_other_errors = detect_other_errors;
    return t;
}

} // namespace

const DetectorTable &builtin_detectors()
{
    static const DetectorTable table = make_builtin_detectors();
    return table;
}

} // namespace corvelo
