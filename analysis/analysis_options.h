#pragma once

namespace corvelo {

// The options a run consults, read once on the main thread when it starts.
struct AnalysisOptions {
    bool chkDicionario = false;
    bool chkEspacosDesnecessarios = false;
    bool chkErrosOCR = false;
    bool chkTraduAuto = false;
    bool chkLineDetect = false;
    bool chkRemoverEspacosEntreNr = false;
    bool chkNrMisturadosLetras = false;
    bool chkAcentosErrados = false;
    bool chkSubstituirPeliculas = false;
    bool cbErrosPercent = false;
    bool ignore_curly_tags = false;
    bool ignore_angle_tags = false;
};

} // namespace corvelo
