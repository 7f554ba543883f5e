// Dictionary mode with the dictionaries of this build on correct European Portuguese: the
// sentences of tests/fixtures/dictionary/compostos_europeus.txt, full of the compounds of
// everyday European use, and of marcas_e_numeros_europeus.txt, with numbers, marks, elisions
// and addresses beside their words, give no row; misspelt compounds and the shapes of OCR
// faults beside them still do.
#include "analysis/analysis_run.h"
#include "analysis/dictionary_check.h"
#include "database/dictionaries.h"
#include "database/dictionary_texts.h"
#include "foundation/fixed_text.h"
#include "subtitles/subtitle_open.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelo;

namespace {

const QString dictionaries = QStringLiteral(CORVELO_DICTIONARY_DIR "/");

// The sentences of a fixture of tests/fixtures/dictionary, one cue a line.
QStringList sentences(const QString &fixture)
{
    QFile f(QStringLiteral(CORVELO_FIXTURES "/dictionary/") + fixture);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QString l = line.trimmed();
        if (!l.isEmpty() && !l.startsWith(u'#'))
            out << l;
    }
    return out;
}

// Each text a cue of one subtitle, checked in dictionary mode: "cue: word" of every row.
QStringList dictionary_rows(const QStringList &texts)
{
    QByteArray srt;
    for (int i = 0; i < texts.size(); ++i)
        srt += QByteArray::number(i + 1) + "\r\n00:00:" + QByteArray::number(10 + i % 50) + ",000 --> 00:00:"
               + QByteArray::number(10 + i % 50) + ",900\r\n" + QString(texts[i]).replace(u'|', QStringLiteral("\r\n")).toUtf8()
               + "\r\n\r\n";
    LoadedSubtitle sub;
    OpenContext ctx;
    ctx.show_messages = false;
    if (!open_subtitle_bytes(srt, QStringLiteral("srt"), sub, ctx).opened())
        return {QStringLiteral("the subtitle did not open")};
    QTemporaryDir user;
    DictionaryFolders folders;
    folders.shipped = dictionaries;
    folders.user = user.path() + u'/';
    DictionaryRun run;
    const DictionaryLoadResult loaded = load_dictionary_run(run, sub, folders, false, true, user.path() + u'/');
    if (!loaded.complete())
        return {dictionary_load_message(loaded)};
    ErrorRows rows;
    run_dictionary_mode(sub, run, rows);
    QStringList out;
    for (const Tlinhas_erro &r : rows.rows)
        if (r.mensagem_erro == to_qstring(texts::dictionary_message))
            out << QString::number(r.linha.toInt()) + QStringLiteral(": ") + r.palavra_erro;
    return out;
}

} // namespace

class TestDictionaryEuropean : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QFile::exists(dictionaries + dictionary_image_file_name(DictionaryKind::Plain)))
            QSKIP("the dictionaries were not generated (python3, hunspell-pt-pt, hunspell-pt-br, hunspell-en-us)");
    }

    // Compounds of everyday European use; numbers, marks, elisions and addresses beside words.
    void european_sentences_give_no_row_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("at_least");
        QTest::newRow("compounds") << "compostos_europeus.txt" << 20;
        QTest::newRow("marks and numbers") << "marcas_e_numeros_europeus.txt" << 15;
    }
    void european_sentences_give_no_row()
    {
        QFETCH(QString, fixture);
        QFETCH(int, at_least);
        const QStringList texts = sentences(fixture);
        QVERIFY(texts.size() >= at_least);
        const QStringList rows = dictionary_rows(texts);
        QStringList shown;
        for (const QString &r : rows)
            shown << r + QStringLiteral("  (") + texts.value(r.section(u':', 0, 0).toInt() - 1) + u')';
        QVERIFY2(rows.isEmpty(), qPrintable(shown.join(u'\n')));
    }

    // Beside them, misspelt compounds, prefixes the spelling never hyphenates and phrases it
    // writes without hyphens are listed.
    void misspelt_compounds_are_still_listed()
    {
        const QStringList rows = dictionary_rows({QStringLiteral("A palavra-pase não serve."),
                                                  QStringLiteral("O pré-configurda não arranca."),
                                                  QStringLiteral("Um anti-democrático."),
                                                  QStringLiteral("Abre o sub-menu do processo-paii."),
                                                  QStringLiteral("Faz uma cópia-de-segurança antes do ponto-e-vírgula.")});
        QCOMPARE(rows, (QStringList{"1: palavra-pase", "2: pré-configurda", "3: anti-democrático", "4: sub-menu",
                                    "4: processo-paii", "5: cópia-de-segurança", "5: ponto-e-vírgula"}));
    }

    // Digits in a word, a letter with digits and a digit for a letter are listed whole; so are
    // a word misspelt beside a number or a mark and the elisions written joined.
    void ocr_shapes_and_misspellings_beside_marks_are_listed()
    {
        const QStringList rows = dictionary_rows({QStringLiteral("Vou c0m ela ao l1vro."), QStringLiteral("Tenho l0 euros."),
                                                  QStringLiteral("Correu ma1 e 1sso doeu."),
                                                  QStringLiteral("Abre a etiquta9 e o %documnto."),
                                                  QStringLiteral("Falou d'ele à 1a vez.")});
        QCOMPARE(rows, (QStringList{"1: c0m", "1: l1vro", "2: l0", "3: ma1", "3: 1sso", "4: etiquta", "4: documnto",
                                    "5: d'ele", "5: 1a"}));
    }
};

QTEST_GUILESS_MAIN(TestDictionaryEuropean)
#include "test_dictionary_european.moc"
