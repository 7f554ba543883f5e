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

    // Every detector box a user can tick in normal mode, both kinds of tag ignored.
    static AnalysisOptions every_normal_box()
    {
        AnalysisOptions o;
        o.chkEspacosDesnecessarios = o.chkErrosOCR = o.chkLineDetect = true;
        o.chkRemoverEspacosEntreNr = o.chkNrMisturadosLetras = o.chkAcentosErrados = true;
        o.chkSubstituirPeliculas = o.cbErrosPercent = true;
        o.ignore_curly_tags = o.ignore_angle_tags = true;
        return o;
    }

    // Those and "Tradução Auto" (advanced mode): every detector box.
    static AnalysisOptions every_box()
    {
        AnalysisOptions o = every_normal_box();
        o.chkTraduAuto = true;
        return o;
    }
};

// The boxes the "Outros Erros" post-pass reads, when it runs (at the end of a run).
struct PostPassOptions {
    bool chkOutrosErros = false;
    bool chkTraduAuto = false;
    bool deep_check = false; // follows "Profundo"
};

} // namespace corvelo
