// The Brazilian-Portuguese lists against the installed Hunspell dictionaries: every
// suggestion is European Portuguese, and every Brazilian-word error that the European
// dictionary accepts has been reviewed (data/words/brazilian_words_exceptions.tsv).
#include "database/builtin_lists.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QtTest>

#ifdef CORVELO_HAVE_HUNSPELL
#include <hunspell/hunspell.h>
#endif

using corvelo::BuiltinLists;
using corvelo::ListId;

namespace {

const QString kDictFolder = QStringLiteral("/usr/share/hunspell/");

#ifdef CORVELO_HAVE_HUNSPELL
class Dictionary {
public:
    explicit Dictionary(const QString &name)
    {
        const QByteArray aff = (kDictFolder + name + QStringLiteral(".aff")).toLocal8Bit();
        const QByteArray dic = (kDictFolder + name + QStringLiteral(".dic")).toLocal8Bit();
        if (QFile::exists(QString::fromLocal8Bit(aff)) && QFile::exists(QString::fromLocal8Bit(dic)))
            handle_ = Hunspell_create(aff.constData(), dic.constData());
    }
    ~Dictionary()
    {
        if (handle_)
            Hunspell_destroy(handle_);
    }
    Dictionary(const Dictionary &) = delete;
    Dictionary &operator=(const Dictionary &) = delete;
    bool loaded() const { return handle_ != nullptr; }
    bool accepts(const QString &word) const
    {
        return Hunspell_spell(handle_, word.toUtf8().constData()) != 0;
    }

private:
    Hunhandle *handle_ = nullptr;
};
#endif

struct Exception {
    QString dictionary;
    QString reason;
};

// word -> (dictionary, reason)
QHash<QString, Exception> read_exceptions()
{
    QHash<QString, Exception> out;
    QFile f(QStringLiteral(":/data/words/brazilian_words_exceptions.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 3)
            out.insert(fields[0], {fields[1], fields[2]});
    }
    return out;
}

// The single-word error texts of the Brazilian-words list.
QStringList brazilian_single_words()
{
    QStringList out;
    for (const auto &o : BuiltinLists::instance().list(ListId::seed_brazilian_words).offers)
        if (!o.erro.isEmpty() && !o.erro.contains(QLatin1Char(' ')) && !out.contains(o.erro))
            out << o.erro;
    return out;
}

// Brazilian spellings before 2009 (trema, the accent of "éi", "ói", "ôo", "êem"): the
// current Brazilian dictionary knows the word in its present spelling.
QString present_brazilian_spelling(QString w)
{
    w.replace(QChar(0x00FC), QLatin1Char('u'));  // ü
    w.replace(QStringLiteral("éi"), QStringLiteral("ei"));
    w.replace(QStringLiteral("ói"), QStringLiteral("oi"));
    w.replace(QStringLiteral("ôo"), QStringLiteral("oo"));
    w.replace(QStringLiteral("êem"), QStringLiteral("eem"));
    return w;
}

#ifdef CORVELO_HAVE_HUNSPELL
// The dictionary has no 1st plural with "nos" after it: "passámo-nos" is "passámos" + "nos".
bool european_word(const Dictionary &pt, const QString &w)
{
    if (pt.accepts(w))
        return true;
    return w.endsWith(QLatin1String("mo-nos")) && pt.accepts(w.chopped(4) + QLatin1Char('s'));
}
#endif

QString capitalised(const QString &w)
{
    return w.isEmpty() ? w : w.left(1).toUpper() + w.mid(1);
}

} // namespace

class TestDataDictionaryBr : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void suggestions_are_european_data();
    void suggestions_are_european();
    void european_looking_errors_are_reviewed();
    void exceptions_are_current();
    void brazilian_spellings_are_real();

private:
#ifdef CORVELO_HAVE_HUNSPELL
    std::unique_ptr<Dictionary> pt_;
    std::unique_ptr<Dictionary> br_;
#endif
};

void TestDataDictionaryBr::initTestCase()
{
#ifndef CORVELO_HAVE_HUNSPELL
    QSKIP("built without libhunspell: the dictionary checks of the lists need it");
#else
    pt_ = std::make_unique<Dictionary>(QStringLiteral("pt_PT"));
    br_ = std::make_unique<Dictionary>(QStringLiteral("pt_BR"));
    if (!pt_->loaded() || !br_->loaded())
        QSKIP("the pt_PT and pt_BR Hunspell dictionaries (hunspell-pt-pt, hunspell-pt-br) are not "
              "installed under /usr/share/hunspell");
#endif
}

// Lists whose suggestions are European replacement text (the slang list is left out: the
// dictionary carries no vulgar words).
void TestDataDictionaryBr::suggestions_are_european_data()
{
    QTest::addColumn<int>("list");
    const ListId lists[] = {ListId::seed_brazilian_words,   ListId::seed_gerunds,
                            ListId::seed_syntax_conversion, ListId::seed_sentence_construction,
                            ListId::seed_maybe_brazilian,   ListId::seed_third_person_usage,
                            ListId::seed_other_language};
    for (ListId id : lists)
        QTest::newRow(corvelo::list_name(id)) << int(id);
}

void TestDataDictionaryBr::suggestions_are_european()
{
#ifdef CORVELO_HAVE_HUNSPELL
    QFETCH(int, list);
    const auto &l = BuiltinLists::instance().list(ListId(list));
    if (!l.found)
        QSKIP("list not written yet");
    QStringList rejected;
    for (const auto &o : l.offers) {
        for (const QString &s : o.sugestao.split(QStringLiteral(", "), Qt::SkipEmptyParts))
            for (const QString &w : s.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (!european_word(*pt_, w) && !rejected.contains(w))
                    rejected << w;
    }
    QVERIFY2(rejected.isEmpty(), qPrintable(QLatin1String("not European Portuguese: ") + rejected.join(QLatin1Char(' '))));
#endif
}

// A Brazilian-word error that the European dictionary knows may be an ordinary European
// word: each one must carry a reviewed reason, or leave the list.
void TestDataDictionaryBr::european_looking_errors_are_reviewed()
{
#ifdef CORVELO_HAVE_HUNSPELL
    const auto exceptions = read_exceptions();
    QStringList unreviewed;
    for (const QString &w : brazilian_single_words())
        if (pt_->accepts(w) && exceptions.value(w).dictionary != QLatin1String("pt_PT"))
            unreviewed << w;
    QVERIFY2(unreviewed.isEmpty(),
             qPrintable(QLatin1String("accepted by pt_PT without a reviewed reason: ") + unreviewed.join(QLatin1Char(' '))));
#endif
}

// Every exception still names an entry of the list and still needs to be there.
void TestDataDictionaryBr::exceptions_are_current()
{
#ifdef CORVELO_HAVE_HUNSPELL
    const auto exceptions = read_exceptions();
    QVERIFY(!exceptions.isEmpty());
    const QStringList words = brazilian_single_words();
    QStringList stale;
    for (auto it = exceptions.cbegin(); it != exceptions.cend(); ++it) {
        const QString &w = it.key();
        bool needed = false;
        if (it->dictionary == QLatin1String("pt_PT"))
            needed = words.contains(w) && pt_->accepts(w);
        else if (it->dictionary == QLatin1String("pt_BR"))
            needed = words.contains(w) && !br_->accepts(w);
        if (!needed || it->reason.size() < 10)
            stale << w;
    }
    QVERIFY2(stale.isEmpty(), qPrintable(QLatin1String("exceptions not needed or without a reason: ") + stale.join(QLatin1Char(' '))));
#endif
}

// The Brazilian spellings are real: known to the Brazilian dictionary (names with their
// capital, older spellings in their present form), or listed with a reason.
void TestDataDictionaryBr::brazilian_spellings_are_real()
{
#ifdef CORVELO_HAVE_HUNSPELL
    const auto exceptions = read_exceptions();
    QStringList unknown;
    for (const QString &w : brazilian_single_words()) {
        if (br_->accepts(w) || br_->accepts(capitalised(w)))
            continue;
        const QString present = present_brazilian_spelling(w);
        if (present != w && (br_->accepts(present) || br_->accepts(capitalised(present))))
            continue;
        if (exceptions.value(w).dictionary == QLatin1String("pt_BR"))
            continue;
        unknown << w;
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(QLatin1String("not Brazilian Portuguese: ") + unknown.join(QLatin1Char(' '))));
#endif
}

QTEST_GUILESS_MAIN(TestDataDictionaryBr)
#include "test_data_dictionary_br.moc"
