#include "database/rebuild.h"

#include "foundation/file_routines.h"

#include "database/builtin_lists.h"
#include "database/error_database.h"
#include "database/external_database.h"
#include "subtitles/loaded_subtitle.h"

#include <initializer_list>

namespace corvelo {

DatabaseCategoryBoxes DatabaseCategoryBoxes::all_ticked()
{
    DatabaseCategoryBoxes b;
    b.chkConverterSintaxe = b.chkConstFrase = b.chkPalavrasBrasileiras = b.cbPalavrasGerundio = true;
    b.chkPodeSerBr = b.chkErrosOCR = b.chkConfusaoCom = b.chkErrosComuns = b.chkCalao = true;
    b.chkUtilizacao3Pessoa = b.chkIdiomaDiferente = b.chkFaltaAcentuacao = b.chkTraduAuto = true;
    b.chkDdExterna = b.chkAO = true;
    return b;
}

namespace {

// Offers the built-in lists, each offer tested against one presence pass for the subtitle.
class ListOfferer {
public:
    ListOfferer(ErrorDatabase &db, const BuiltinLists &lists) : db_(db), lists_(lists) {}

    void offer(std::initializer_list<ListId> ids)
    {
        for (ListId id : ids)
            offer(id);
    }

    void offer(ListId id)
    {
        const BuiltinList &list = lists_.list(id);
        if (id == ListId::seed_ocr_pairs) {
            db_.ocr_pair_errors.clear();
            db_.ocr_pair_corrections.clear();
            for (const ListOffer &o : list.offers)
                if (!o.advanced_only || db_.mode.advanced)
                    db_.add_ocr_pair_if_present(o.erro, o.sugestao);
            return;
        }
        offer_all(list.offers);
    }

    // A built-in word list that stands in for a missing word file.
    void offer(WordListId id) { offer_all(lists_.word_list(id).offers); }

    const BuiltinLists &lists() const { return lists_; }

private:
    void offer_all(const ListOffers &offers)
    {
        ensure_presence();
        const bool advanced = db_.mode.advanced;
        // Only the offers that can be kept have their texts made.
        for (qsizetype i = 0; i < offers.size(); ++i) {
            if (offers.advanced_only(i) && !advanced)
                continue;
            const int pattern = offers.pattern(i);
            if (pattern < 0)
                continue; // an empty error text: nothing is counted or stored
            const bool present = !present_.empty() && present_[std::size_t(pattern)];
            if (!present && !db_.load_all_entries) {
                db_.count_absent_offer();
                continue;
            }
            const ListOffer o = offers[i];
            db_.offer_entry(o.erro, o.msg, o.sugestao, present);
        }
    }

    void ensure_presence()
    {
        if (computed_)
            return;
        computed_ = true;
        if (db_.subtitle)
            present_ = lists_.presence(*db_.subtitle);
    }

    ErrorDatabase &db_;
    const BuiltinLists &lists_;
    std::vector<char> present_;
    bool computed_ = false;
};

// "Tradução Auto": its two word files, its list, then in advanced mode the advanced word file,
// in that order. A missing file gives way to the built-in word list of its name when the lists
// in use carry it, as the compiled-in ones do (its presence is found with the lists'). The files are read first, so that one search of the subtitle serves them all;
// one that cannot be read ends the rebuild where reading it in turn would have.
bool offer_auto_translation(ErrorDatabase &db, ListOfferer &offerer, QString *error)
{
    struct Source {
        QString file;
        WordListId builtin;
        const char *category_key;
        QVector<ErrorDatabase::Offer> offers;
        bool found = false, read = false;
        QString error;
    };
    Source sources[] = {
        {db.auto_translation_file_1, WordListId::auto_translation_words_a, "auto_translation", {}, false, false, {}},
        {db.auto_translation_file_2, WordListId::auto_translation_words_b, "auto_translation", {}, false, false, {}},
        {db.advanced_word_file, WordListId::advanced_words, "advanced_word_file", {}, false, false, {}},
    };
    const int count = db.mode.advanced ? 3 : 2;
    QVector<ErrorDatabase::Offer> all;
    int readable = 0;
    for (int k = 0; k < count; ++k) {
        Source &s = sources[k];
        s.read = db.word_file_offers(s.file, BuiltinLists::category_text(QLatin1String(s.category_key)), s.offers,
                                     &s.found, &s.error);
        if (!s.read)
            break;
        all += s.offers;
        ++readable;
    }
    const std::vector<char> present =
        db.load_all_entries ? std::vector<char>(std::size_t(all.size()), 0) : db.presence_of(all);
    qsizetype first = 0;
    for (int k = 0; k < count; ++k) {
        if (k == 2)
            offerer.offer(ListId::seed_auto_translation);
        Source &s = sources[k];
        if (k >= readable) {
            if (error)
                *error = s.error;
            return false;
        }
        if (s.found) {
            db.offer_entries(s.offers, present, first);
            first += s.offers.size();
        } else if (offerer.lists().word_list(s.builtin).found) {
            offerer.offer(s.builtin);
        }
    }
    if (count == 2)
        offerer.offer(ListId::seed_auto_translation);
    return true;
}

} // namespace

bool rebuild_error_database(ErrorDatabase &db, const LoadedSubtitle *subtitle,
                            const DatabaseCategoryBoxes &boxes, QStringList &error_log, int mode,
                            QString *error)
{
    // The user's files are read from the program folder unless the caller chose another.
    if (db.external_database_file.isEmpty())
        db.set_program_folder(program_folder());
    db.subtitle = subtitle;
    db.limpar_db();

    if (db.reexamine_added_only) {
        for (const QString &line : db.session_added_entries) {
            const ExternalRecord r = split_session_entry(line);
            db.adicionar_na_db(r.erro, r.msg, r.sugestao);
        }
        return true;
    }

    error_log.clear();
    // A quiet run offers the Brazilian words alone, searched by an automaton of their own.
    const BuiltinLists &lists = db.lists        ? *db.lists
                                : db.mode.quiet ? BuiltinLists::brazilian_words_only()
                                                : BuiltinLists::instance();
    ListOfferer offerer(db, lists);
    using L = ListId;

    if (db.mode.quiet) {
        offerer.offer(L::seed_brazilian_words);
        return true;
    }

    if (mode != 2) {
        if (boxes.chkConverterSintaxe)
            offerer.offer(L::seed_syntax_conversion);
        if (boxes.chkConstFrase)
            offerer.offer(L::seed_sentence_construction);
        if (boxes.chkPalavrasBrasileiras)
            offerer.offer(L::seed_brazilian_words);
        if (boxes.cbPalavrasGerundio)
            offerer.offer(L::seed_gerunds);
        if (boxes.chkPodeSerBr)
            offerer.offer(L::seed_maybe_brazilian);
        if (boxes.chkErrosOCR)
            offerer.offer({L::seed_ocr_errors, L::seed_ocr_errors_b, L::seed_ocr_small, L::seed_ocr_pairs});
        if (boxes.chkConfusaoCom)
            offerer.offer(L::seed_confusions);
        if (boxes.chkErrosComuns)
            offerer.offer({L::seed_common_errors_large, L::seed_common_errors_b, L::seed_common_errors,
                           L::seed_common_errors_single});
        if (boxes.chkCalao)
            offerer.offer(L::seed_slang);
        if (boxes.chkUtilizacao3Pessoa)
            offerer.offer(L::seed_third_person_usage);
        if (boxes.chkIdiomaDiferente)
            offerer.offer(L::seed_other_language);
        if (boxes.chkFaltaAcentuacao)
            offerer.offer({L::seed_missing_accents_c, L::seed_missing_accents, L::seed_missing_accents_a,
                           L::seed_missing_accents_b});
        if (boxes.chkTraduAuto && !offer_auto_translation(db, offerer, error))
            return false;
    }

    // An external database that cannot be read is left out; every other list is offered.
    const bool external_read = !(boxes.chkDdExterna || mode == 2) || load_external_database(db, error);

    if (db.mode.advanced)
        offerer.offer(L::seed_advanced_extras);

    if (boxes.chkAO)
        offerer.offer({L::seed_spelling_agreement, L::seed_spelling_agreement_extra,
                       L::seed_spelling_agreement_small});
    return external_read;
}

} // namespace corvelo
