// Translator origin: the three signature lists in order over the whole file, and the panel.
#include "analysis/analysis_texts.h"
#include "analysis/translator_origin.h"
#include "foundation/fixed_text.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace corvelo;

namespace {

// The lists are tried in order br, pt, other over the whole file, so the rows below can check
// which list wins when more than one signature is present.
TranslatorSignatures signatures()
{
    TranslatorSignatures s;
    s.br = {QStringLiteral("Legendas.tv"), QStringLiteral("pt-br"), QStringLiteral("Legendado por")};
    s.pt = {QStringLiteral("pt-pt"), QStringLiteral("Legendas-Zone")};
    s.other = {QStringLiteral("traduzido automaticamente")};
    return s;
}

} // namespace

class TestOrigin : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // The static counter gives each call a new file name (f1.srt, f2.srt, …) across every row and
    // every test, so no fixture overwrites another.
    QString write(const QByteArray &bytes)
    {
        static int n = 0;
        const QString path = dir.filePath(QStringLiteral("f%1.srt").arg(++n));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write fixture");
        f.write(bytes);
        return path;
    }

private slots:

    void answers_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("answer");
        // A cue number and a time line, placed before the text being tested.
        const QByteArray head = "1\r\n00:00:01,000 --> 00:00:02,000\r\n";
        QTest::newRow("br signature") << head + "Legendas.TV\r\n" << "br";
        // The pt signature comes first in the file, but br still wins because the br list is tried
        // before the pt list. The match also ignores the case of plain letters.
        QTest::newRow("br before pt") << head + "pt-pt\r\nlegendado POR nós\r\n" << "br";
        QTest::newRow("pt") << head + "Revisão: PT-PT\r\n" << "pt";
        QTest::newRow("third list") << head + "Traduzido automaticamente\r\n" << texts::third_origin_answer;
        QTest::newRow("inside a longer word") << head + "xxpt-brxx\r\n" << "br";
        // Time lines are searched as well as text lines.
        QTest::newRow("in a time line") << QByteArray("1\r\n00:00:01,000 pt-pt --> 00:00:02,000\r\nSim\r\n") << "pt";
        // A signature split across two lines is not found.
        QTest::newRow("across a line break is no hit") << head + "Legendado\r\npor\r\n" << "";
        // The single byte 0xA0 is read as a no-break space and counts as a blank between the
        // words.
        QTest::newRow("no-break space reads as a blank") << head + "Legendado\xA0por\r\n" << "br";
        QTest::newRow("utf-8 no-break space") << head + "Olá. Legendado\xC2\xA0por\r\n" << "br";
        QTest::newRow("nothing") << head + "Bom dia\r\n" << "";
        QTest::newRow("empty file") << QByteArray() << "";
    }
    void answers()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, answer);
        ErrorDatabase db;
        QCOMPARE(analisa_tradutores_db(write(bytes), db, signatures()), answer);
        // Every row, including the empty file, leaves load_all_entries set.
        QVERIFY(db.load_all_entries);
    }

    // Accented capitals are not lower-cased: they match only as written.
    void accented_capitals_match_as_written()
    {
        TranslatorSignatures s;
        s.pt = {QStringLiteral("Tradução: Équipa")};
        ErrorDatabase db;
        // Only unaccented letters are compared without regard to case. "T"/"t" matches here, but
        // "Ç", "Ã" and "É" against their lower-case forms do not.
        QCOMPARE(analisa_tradutores_db(write("tradução: Équipa\r\n"), db, s), QStringLiteral("pt"));
        QCOMPARE(analisa_tradutores_db(write("TRADUÇÃO: équipa\r\n"), db, s), QString());
    }

    // What is left in the database: nothing after a hit in the first two lists, the third
    // list otherwise; the entries of the last analysis are gone in every case.
    void database_after_the_check()
    {
        ErrorDatabase db;
        db.adicionar_na_db(QStringLiteral("voce"), QStringLiteral("Palavras brasileiras:"), QStringLiteral("tu"));
        db.load_all_entries = true;
        db.adicionar_na_db(QStringLiteral("voce"), QStringLiteral("Palavras brasileiras:"), QStringLiteral("tu"));
        // Only a positive count is checked; it is not checked how many of the two adds were
        // stored.
        QVERIFY(db.error_database_count > 0);
        QCOMPARE(analisa_tradutores_db(write("pt-br\r\n"), db, signatures()), QStringLiteral("br"));
        // After a br hit, the database is left empty.
        QCOMPARE(db.error_database_count, 0);
        QCOMPARE(analisa_tradutores_db(write("nada\r\n"), db, signatures()), QString());
        // With no hit, only the third list is left, here a single entry whose erro is the
        // signature itself.
        QCOMPARE(db.error_database_count, 1);
        QCOMPARE(db.error_database[0].erro, QStringLiteral("traduzido automaticamente"));
        // A file that cannot be read gives an empty answer.
        QCOMPARE(analisa_tradutores_db(dir.filePath("missing.srt"), db, signatures()), QString());
    }

    void panel_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("rgb");
        QTest::addColumn<bool>("sets_colour");
        const QString caption = to_qstring(texts::origin_caption);
        // With no answer, the text comes without the caption, and the colour is neither set nor
        // used.
        QTest::newRow("none") << "" << to_qstring(texts::origin_none_text) << 0x000000u << false;
        QTest::newRow("br") << "br" << caption + to_qstring(texts::origin_br_text) << 0xFF0000u << true;
        QTest::newRow("pt") << "pt" << caption + to_qstring(texts::origin_pt_text) << 0x0000FFu << true;
        QTest::newRow("third") << texts::third_origin_answer << to_qstring(texts::origin_third_text)
                               << 0x8B0000u << true;
    }
    void panel()
    {
        QFETCH(QString, answer);
        QFETCH(QString, text);
        QFETCH(uint, rgb);
        QFETCH(bool, sets_colour);
        const OriginDisplay d = origin_display(answer);
        QCOMPARE(d.text, text);
        QCOMPARE(uint(d.rgb), rgb);
        QCOMPARE(d.sets_verdict_colour, sets_colour);
    }

    // The built-in lists are read and tried in their order.
    void builtin_signatures()
    {
        const TranslatorSignatures &b = builtin_translator_signatures();
        // The built-in lists must come back without comment lines or blank entries.
        QVERIFY(!b.br.isEmpty() && !b.pt.isEmpty() && !b.other.isEmpty());
        for (const QStringList *l : {&b.br, &b.pt, &b.other})
            for (const QString &sig : *l)
                QVERIFY2(!sig.startsWith(u'#') && !sig.trimmed().isEmpty(), qPrintable(sig));
        // Only a to z are raised to capitals, which shows that the built-in br signature matches
        // regardless of the case of plain letters.
        QString capitals = b.br.first(); // A to Z only: accented letters are matched as written
        for (QChar &c : capitals)
            if (c >= u'a' && c <= u'z')
                c = QChar(c.unicode() - 32);
        ErrorDatabase db;
        QCOMPARE(analisa_tradutores_db(write("1\r\n00:00:01,000 --> 00:00:02,000\r\nLegenda em " + capitals.toUtf8() + "\r\n"), db),
                 QStringLiteral("br"));
        QCOMPARE(analisa_tradutores_db(write(b.pt.first().toUtf8() + "\r\n"), db), QStringLiteral("pt"));
        QCOMPARE(analisa_tradutores_db(write(b.other.first().toUtf8() + "\r\n"), db),
                 to_qstring(texts::third_origin_answer));
        // A third-list hit leaves that whole list in the database, one entry per signature.
        QCOMPARE(db.error_database_count, int(b.other.size()));
        QCOMPARE(analisa_tradutores_db(write("Bom dia.\r\n"), db), QString());
    }

    void signature_list_format()
    {
        // Comment lines, empty lines and whitespace-only lines are dropped, and both CRLF and LF
        // endings are accepted.
        QCOMPARE(parse_signature_list("# comentário\r\nLegendas.tv\r\n\r\n  \npt-br\n"),
                 (QStringList{"Legendas.tv", "pt-br"}));
    }
};

QTEST_GUILESS_MAIN(TestOrigin)
#include "test_origin.moc"
