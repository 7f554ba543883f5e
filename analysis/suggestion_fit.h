#pragma once

// A database suggestion fitted to the words before its error. In European Portuguese a
// possessive or "todo" takes the definite article ("o meu telemóvel", "a toda a hora"), so
// the lists offer it with one ("meu celular" -> "o meu telemóvel"); where the text already
// has a determiner before the error ("o meu celular", "no meu celular", "a toda hora"), the
// suggestion's own article would stand twice and is left out. So it is after a demonstrative
// or an indefinite article ("este meu amigo").

#include <QString>

namespace corvelo {

// `text` is the subtitle's text ("|" between lines), `position` the 1-based start of the
// match of `erro`; every suggestion of `sugestao` (", " between them) is fitted.
QString suggestion_fitted_to_text(const QString &text, int position, const QString &erro, const QString &sugestao);

} // namespace corvelo
