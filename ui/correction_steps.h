#pragma once

#include "ui/principal.h"

#include <QString>

namespace corvelo {

// The suggestion steps of the main window: fills lstsugestoes for the error shown, gives the
// suggestions the case of the word found, adds the case variants, orders them at a sentence
// start and applies a remembered correction.
class WindowCorrectionSteps : public CorrectionSteps {
public:
    explicit WindowCorrectionSteps(TfrmPrincipal *window) : w_(window) {}

    void hide_btn_remove_space() override;
    void informacoes_erro(int row) override;
    void prepare_suggestions_for_error(const QString &word, int line_index, int posicao,
                                       const QString &stored_text) override;
    void auto_corrigir(const QString &word) override;

    void add_unique_suggestion(const QString &text);
    void troca_ordem_sugestoes(int i);
    int adjust_error_offset_for_quote(int offset, const QString &stored_text) const;
    void selecionar_erro_mais_provavel(int inicio_erro, const QString &legenda);
    void selecionar_erro_mais_provavel2(int linha_anterior);

private:
    // One remembered pair applied to the error shown; true when it was corrected and moved on.
    bool apply_remembered_correction(const QString &word);

    TfrmPrincipal *w_;
    bool in_chain_ = false;
    bool chain_pending_ = false;
    QString chain_word_;
};

} // namespace corvelo
