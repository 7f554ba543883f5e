// The rebuild of the error database with every category box ticked, on a 250 KB subtitle:
// the first load of the lists (parsing and the automaton) and the rebuild itself, for the
// compiled-in lists as they stand, and for those lists padded with near misses of their own
// entries to the full size and to twice that size.
#include "database/builtin_lists.h"
#include "database/error_database.h"
#include "database/rebuild.h"
#include "foundation/program_flags.h"
#include "subtitles/loaded_subtitle.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace corvelo;

namespace {

QStringList dictionary_words()
{
    QStringList words;
    QFile f(QStringLiteral("/usr/share/hunspell/pt_PT.dic"));
    if (f.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            QString w = lines[i].section(u'/', 0, 0).section(u'\t', 0, 0).trimmed();
            if (w.size() >= 2)
                words << w.toLower();
        }
    }
    if (words.size() < 1000) // no dictionary: made-up words
        for (int i = 0; i < 40000; ++i)
            words << QStringLiteral("pal%1vra").arg(i, 0, 36);
    return words;
}

LoadedSubtitle make_subtitle(const QStringList &words, qsizetype bytes)
{
    QRandomGenerator rng(7);
    LoadedSubtitle s;
    qsizetype size = 0;
    while (size < bytes) {
        QString text;
        for (int line = 0; line < 2; ++line) {
            if (line)
                text += u'|';
            for (int k = 0; k < 6; ++k) {
                if (k)
                    text += u' ';
                text += words[rng.bounded(int(words.size()))];
            }
            text += rng.bounded(3) == 0 ? QStringLiteral(",") : QStringLiteral(".");
        }
        text[0] = text[0].toUpper();
        s.subtitle_texts << text;
        size += text.toUtf8().size() + 34; // cue number, time line, blank line
    }
    for (const QString &t : s.subtitle_texts) {
        const QString lower = t.toLower();
        QString blanked = lower;
        for (QChar &c : blanked)
            if (!c.isLetterOrNumber() && c != u'-')
                c = u' ';
        s.subtitle_lowercase_text += u' ' + QString(lower).replace(u'|', u' ');
        s.subtitle_word_index += u' ' + blanked + u' ';
    }
    s.subtitle_count_text = QString::number(s.subtitle_texts.size());
    return s;
}

// A near miss of an error text: its last letter moved on by `round` places, the way a list of
// real errors mostly does not match a given subtitle.
QString variant(const QString &erro, int round)
{
    QString v = erro;
    const qsizetype last = v.size() - 1;
    const QChar c = v[last];
    if (c >= u'a' && c <= u'z')
        v[last] = QChar(u'a' + (c.unicode() - u'a' + round) % 26);
    else
        v += QChar(u'a' + round % 26);
    return v;
}

// Writes the compiled-in lists to the folder, padded to `offers` offers in all with near
// misses of their own offers (dictionary words when the compiled-in lists are empty).
void write_lists(const QString &folder, const QStringList &words, int offers)
{
    const char *fallback_keys[] = {"syntax_conversion", "sentence_construction", "brazilian_words_message",
                                   "gerunds", "maybe_brazilian", "ocr_errors", "ocr_errors_b", "shared_s",
                                   "shared_s", "shared_t", "shared_s", "shared_t", "common_errors_single",
                                   "slang", "third_person_usage", "other_language_message", "shared_u",
                                   "shared_u", "missing_accents_a", "shared_s", "auto_translation",
                                   "advanced_extras", "spelling_agreement", "shared_s",
                                   "spelling_agreement_small"};
    const BuiltinLists &real = BuiltinLists::instance();
    QVector<QStringList> lines(list_count - 1);
    QVector<QStringList> seeds(list_count - 1);
    int count = 0;
    for (int l = 0; l < list_count - 1; ++l) {
        const BuiltinList &list = real.list(ListId(l));
        lines[l] << QStringLiteral("@categoria ") + (list.category_key.isEmpty()
                                                           ? QString::fromLatin1(fallback_keys[l])
                                                           : list.category_key);
        for (const ListOffer &o : list.offers) {
            if (o.erro.isEmpty() || count >= offers)
                continue;
            lines[l] << o.erro + u'\t' + o.sugestao;
            seeds[l] << o.erro;
            ++count;
        }
        if (seeds[l].isEmpty())
            for (int k = 0; k < 20; ++k)
                seeds[l] << words[(l * 7919 + k * 104729) % words.size()];
    }
    for (int round = 1; count < offers; ++round)
        for (int l = 0; l < list_count - 1 && count < offers; ++l)
            for (const QString &e : seeds[l]) {
                if (count >= offers)
                    break;
                lines[l] << variant(e, round) + QStringLiteral("\tsugestão");
                ++count;
            }
    for (int l = 0; l < list_count - 1; ++l) {
        QFile f(folder + u'/' + QLatin1String(list_name(ListId(l))) + QStringLiteral(".tsv"));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the lists");
        f.write((lines[l].join(u'\n') + u'\n').toUtf8());
    }
}

struct Figures {
    double load_ms = 0, rebuild_ms = 0, second_rebuild_ms = 0, presence_ms = 0;
    int kept = 0, offered = 0;
};

Figures measure(const BuiltinLists &lists, const LoadedSubtitle &s, double load_ms)
{
    Figures f;
    f.load_ms = load_ms;
    ErrorDatabase db;
    db.lists = &lists;
    QTemporaryDir folder;
    db.set_program_folder(folder.path());
    QStringList log;
    QElapsedTimer t;
    t.start();
    rebuild_error_database(db, &s, DatabaseCategoryBoxes::all_ticked(), log);
    f.rebuild_ms = t.nsecsElapsed() / 1e6;
    t.restart();
    rebuild_error_database(db, &s, DatabaseCategoryBoxes::all_ticked(), log);
    f.second_rebuild_ms = t.nsecsElapsed() / 1e6;
    for (int k = 0; k < 5; ++k) {
        t.restart();
        rebuild_error_database(db, &s, DatabaseCategoryBoxes::all_ticked(), log);
        f.second_rebuild_ms = std::min(f.second_rebuild_ms, t.nsecsElapsed() / 1e6);
    }
    f.presence_ms = 1e9;
    for (int k = 0; k < 5; ++k) {
        t.restart();
        const auto p = lists.presence(s);
        f.presence_ms = std::min(f.presence_ms, t.nsecsElapsed() / 1e6);
    }
    f.kept = db.error_database_count;
    f.offered = db.offered_entry_count;
    return f;
}

void print(const char *name, const Figures &f)
{
    std::printf("%-28s offers %6d kept %6d | first load %7.2f ms + rebuild %6.2f ms = %7.2f ms"
                " | later rebuilds %6.2f ms (presence pass %5.2f ms)\n",
                name, f.offered, f.kept, f.load_ms, f.rebuild_ms, f.load_ms + f.rebuild_ms,
                f.second_rebuild_ms, f.presence_ms);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    flags().advanced_mode = true; // every list and every offer
    const QStringList words = dictionary_words();
    const LoadedSubtitle s = make_subtitle(words, 250 * 1024);
    std::printf("subtitle: %lld subtitles, %lld characters of text\n",
                qlonglong(s.subtitle_texts.size()), qlonglong(s.subtitle_lowercase_text.size()));

    {
        QElapsedTimer t;
        t.start();
        const BuiltinLists &lists = BuiltinLists::instance();
        const double load = t.nsecsElapsed() / 1e6;
        print("compiled-in lists", measure(lists, s, load));
    }
    for (int factor : {1, 2}) {
        QTemporaryDir dir;
        const int offers = 13779 * factor;
        write_lists(dir.path(), words, offers);
        QElapsedTimer t;
        t.start();
        const BuiltinLists lists = BuiltinLists::load_from_folder(dir.path());
        const double load = t.nsecsElapsed() / 1e6;
        print(factor == 1 ? "padded to 13779 offers" : "doubled, 27558 offers", measure(lists, s, load));
    }
    return 0;
}
