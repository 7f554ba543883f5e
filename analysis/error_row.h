#pragma once

#include <QString>

namespace corvelo {

// One error occurrence: the five columns of the error list.
struct Tlinhas_erro {
    QString linha;         // subtitle number, zero-padded to the width of the count
    QString posicao;       // 1-based position in the stored text, through position_format
    QString mensagem_erro; // "Tipo de Erro"
    QString palavra_erro;  // empty for a finding about the whole subtitle
    QString sugestao;      // several joined by ", "

    bool operator==(const Tlinhas_erro &) const = default;
};

} // namespace corvelo
