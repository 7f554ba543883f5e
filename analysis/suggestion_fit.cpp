#include "analysis/suggestion_fit.h"

#include "database/builtin_lists.h"

#include <QSet>
#include <QStringList>

namespace corvelo {

namespace {

// In any letter case, without making a copy: asked of every database match.
bool is_definite_article(QStringView w)
{
    if (w.size() == 2 && (w[1] == u's' || w[1] == u'S'))
        w.chop(1);
    return w.size() == 1 && (w[0] == u'o' || w[0] == u'O' || w[0] == u'a' || w[0] == u'A');
}

// A set of one of the built-in word files.
QSet<QString> word_set(const QString &name)
{
    const QStringList words = builtin_word_file(name);
    return QSet<QString>(words.begin(), words.end());
}

// The possessives and "todo" (data/words/takes_article.txt).
bool takes_an_article(QStringView w)
{
    static const QSet<QString> words = word_set(QStringLiteral("takes_article"));
    return words.contains(w.toString());
}

// The words that stand for the article before them (data/words/determiners_before_possessive.txt).
bool is_determiner_before(QStringView w)
{
    static const QSet<QString> words = word_set(QStringLiteral("determiners_before_possessive"));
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
    if (sugestao.size() < 3 || !is_definite_article(first_word(sugestao)))
        return sugestao;
    const QString erro_lower = erro.toLower();
    if (!takes_an_article(first_word(erro_lower)) || !is_determiner_before(word_before(text, position - 1)))
        return sugestao;
    QStringList fitted = sugestao.split(QStringLiteral(", "));
    for (QString &s : fitted) {
        const qsizetype blank = s.indexOf(u' ');
        if (blank > 0 && is_definite_article(QStringView(s).left(blank))
            && takes_an_article(first_word(QStringView(s).mid(blank + 1)).toString().toLower()))
            s.remove(0, blank + 1);
    }
    // A suggestion the list also gives without its article now stands twice.
    fitted.removeDuplicates();
    return fitted.join(QStringLiteral(", "));
}

} // namespace corvelo
