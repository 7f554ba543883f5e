#pragma once

#include "analysis/error_row.h"

#include <QStringList>
#include <QVector>
#include <functional>

namespace corvelo {

// The rows of the error list and the error log. Every finding of every detector goes through
// add_error_row. The window mirrors `rows` in lvErros; quiet mode and tests read them here.
class ErrorRows {
public:
    // Read by add_error_row's drop rules (not owned; may be null for "none").
    const QStringList *subtitle_texts = nullptr;
    const QStringList *ignored_words = nullptr;
    // The subtitle's ignored errors: (linha, posicao, palavra_erro) -> ignored here.
    std::function<bool(const QString &, const QString &, const QString &)> is_ignored_error;
    // Called for every listed row, after it was appended to `rows` (the window appends it to
    // lvErros; from the worker this is a blocking call into the main thread).
    std::function<void(const Tlinhas_erro &)> row_listed;

    QVector<Tlinhas_erro> rows;
    QStringList error_log;
    QString last_error_log_line;

    void add_error_row(const QString &linha, const QString &posicao, const QString &mensagem,
                       const QString &palavra_erro, const QString &sugestao);
    bool error_already_listed(const QString &linha, const QString &posicao,
                              const QString &palavra) const;
    // Sort by line and position, then merge the rows of one place.
    void tratar_lista_erros();
    void clear();
};

// The one pattern of every position text: zero-padded, fixed width.
QString position_format(int position);
// A subtitle number padded with "0" to the width of subtitle_count_text.
QString line_number_text(int number, const QString &subtitle_count_text);

} // namespace corvelo
