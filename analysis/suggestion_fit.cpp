#include "analysis/suggestion_fit.h"

#include <QSet>
#include <QStringList>

namespace corvelo {

namespace {

bool is_definite_article(QStringView w)
{
    return w == u"o" || w == u"a" || w == u"os" || w == u"as";
}

// The words that take an article before them: the possessives and "todo".
bool takes_an_article(QStringView w)
{
    static const QSet<QString> words = {
        QStringLiteral("meu"),   QStringLiteral("minha"),  QStringLiteral("meus"),   QStringLiteral("minhas"),
        QStringLiteral("teu"),   QStringLiteral("tua"),    QStringLiteral("teus"),   QStringLiteral("tuas"),
        QStringLiteral("seu"),   QStringLiteral("sua"),    QStringLiteral("seus"),   QStringLiteral("suas"),
        QStringLiteral("nosso"), QStringLiteral("nossa"),  QStringLiteral("nossos"), QStringLiteral("nossas"),
        QStringLiteral("vosso"), QStringLiteral("vossa"),  QStringLiteral("vossos"), QStringLiteral("vossas"),
        QStringLiteral("todo"),  QStringLiteral("toda"),   QStringLiteral("todos"),  QStringLiteral("todas")};
    return words.contains(w.toString());
}

// The articles, alone or joined to a preposition, and the preposition "a" ("a toda a hora").
bool is_determiner_before(QStringView w)
{
    static const QSet<QString> words = {
        QStringLiteral("o"),    QStringLiteral("a"),    QStringLiteral("os"),    QStringLiteral("as"),
        QStringLiteral("do"),   QStringLiteral("da"),   QStringLiteral("dos"),   QStringLiteral("das"),
        QStringLiteral("no"),   QStringLiteral("na"),   QStringLiteral("nos"),   QStringLiteral("nas"),
        QStringLiteral("ao"),   QStringLiteral("à"),    QStringLiteral("aos"),   QStringLiteral("às"),
        QStringLiteral("pelo"), QStringLiteral("pela"), QStringLiteral("pelos"), QStringLiteral("pelas")};
    return words.contains(w.toString());
}

QStringView first_word(QStringView s)
{
    const qsizetype blank = s.indexOf(u' ');
    return blank < 0 ? s : s.left(blank);
}

// The word that ends right before the 0-based index, across blanks and line breaks.
QString word_before(const QString &text, qsizetype end)
{
    qsizetype i = std::min(end, text.size());
    while (i > 0 && (text.at(i - 1) == u' ' || text.at(i - 1) == u'|'))
        --i;
    const qsizetype last = i;
    while (i > 0 && text.at(i - 1).isLetter())
        --i;
    return text.mid(i, last - i).toLower();
}

} // namespace

QString suggestion_fitted_to_text(const QString &text, int position, const QString &erro, const QString &sugestao)
{
    // Cheap tests first: most suggestions open with no article.
    if (sugestao.size() < 3 || !is_definite_article(first_word(sugestao).toString().toLower()))
        return sugestao;
    const QString erro_lower = erro.toLower();
    if (!takes_an_article(first_word(erro_lower)) || !is_determiner_before(word_before(text, position - 1)))
        return sugestao;
    QStringList fitted = sugestao.split(QStringLiteral(", "));
    for (QString &s : fitted) {
        const qsizetype blank = s.indexOf(u' ');
        if (blank > 0 && is_definite_article(s.left(blank).toLower())
            && takes_an_article(first_word(QStringView(s).mid(blank + 1)).toString().toLower()))
            s.remove(0, blank + 1);
    }
    return fitted.join(QStringLiteral(", "));
}

} // namespace corvelo
