// The option boxes and the five profiles: what each profile ticks, and when a change of a
// box switches to "Personalizada" and writes the settings.
#include "analysis/profiles.h"

#include <QtTest>

using namespace corvelo;
using B = OptionBox;

namespace {

// Owns one model and counts each call of its write_settings callback, so a test can check that one
// change writes the settings exactly once.
struct Harness {
    OptionsModel model;
    int writes = 0;
    Harness()
    {
        // The callback counts through the captured this pointer, so every test builds its Harness
        // in place on the stack and never copies it.
        model.write_settings = [this] { ++writes; };
    }
    // Names of the ticked boxes, in the order option_boxes() lists them; the tests sort this list
    // before comparing it with their own lists.
    QStringList ticked() const
    {
        QStringList out;
        for (const OptionBoxInfo &info : option_boxes())
            if (model.box(info.box))
                out << QString::fromLatin1(info.name);
        return out;
    }
};

// Ticks every box, as a user would before choosing a profile.
void tick_everything(OptionsModel &m)
{
    // Changing the boxes between set_ready(false) and set_ready(true) mirrors start-up, when the
    // model is not ready; the test that uses this helper resets the write count afterwards anyway.
    m.set_ready(false);
    for (const OptionBoxInfo &info : option_boxes())
        m.set_box(info.box, true);
    m.set_ready(true);
}

} // namespace

class TestProfiles : public QObject {
    Q_OBJECT
private slots:
    // 25 boxes, with 23 cleared by a profile and 23 stored, but not the same 23: chkCalao is
    // stored yet never cleared, chkTraduAuto is cleared yet not stored (see the stored_boxes check
    // below), and chkProfundo is neither.
    void table_has_the_captions_and_the_two_kept_boxes()
    {
        QCOMPARE(int(option_boxes().size()), 25);
        int cleared = 0, stored = 0;
        for (const OptionBoxInfo &info : option_boxes()) {
            // The two bool flags add up as 0 or 1 for each box.
            cleared += info.cleared;
            stored += info.stored;
        }
        QCOMPARE(cleared, 23);
        QCOMPARE(stored, 23);
        QVERIFY(!option_box_info(B::chkCalao).cleared);
        QVERIFY(!option_box_info(B::chkProfundo).cleared);
        // Captions are UTF-8 and hold quotes and accented letters, so they are read with fromUtf8
        // before comparing.
        QCOMPARE(QString::fromUtf8(option_box_info(B::chkSubstituirPeliculas).caption),
                 QStringLiteral("Substituir duplos ' por \""));
        QCOMPARE(QString::fromUtf8(option_box_info(B::chkUtilizacao3Pessoa).caption),
                 QStringLiteral("Utilização da 3ª pessoa"));
        // Looking up a name gives the box's enum value, and an unknown name gives -1.
        QCOMPARE(option_box_index(QStringLiteral("cbErrosPercent")), int(B::cbErrosPercent));
        QCOMPARE(option_box_index(QStringLiteral("nada")), -1);
        // The list order gives the profile indexes 0 to 4 that the data rows below use, with
        // Personalizada last at 4.
        QCOMPARE(profile_names(), (QStringList{QStringLiteral("Rápida"), QStringLiteral("Avançado"),
                                              QStringLiteral("Correcção"),
                                              QStringLiteral("Acordo Ortográfico"),
                                              QStringLiteral("Personalizada")}));
    }

    // Each row gives the boxes expected after the profile is chosen from an all-ticked state; kept
    // holds the two boxes no profile clears, and Personalizada, with no set of its own, leaves
    // only those two.
    void profile_ticks_its_set_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<QStringList>("expected");
        const QStringList kept{"chkCalao", "chkProfundo"};
        QTest::newRow("Rápida") << 0 << (QStringList{"chkPalavrasBrasileiras"} + kept);
        QTest::newRow("Avançado")
            << 1
            << (QStringList{"chkPalavrasBrasileiras", "chkPodeSerBr", "chkUtilizacao3Pessoa",
                            "chkConfusaoCom", "chkConstFrase", "chkConverterSintaxe",
                            "cbPalavrasGerundio"} + kept);
        QTest::newRow("Correcção")
            << 2
            << (QStringList{"chkErrosComuns", "chkFaltaAcentuacao", "chkOutrosErros",
                            "chkAcentosErrados", "chkNrMisturadosLetras", "chkRemoverEspacosEntreNr",
                            "chkSubstituirPeliculas", "chkEspacosDesnecessarios", "chkLineDetect",
                            "cbErrosPercent", "chkErrosOCR"} + kept);
        QTest::newRow("Acordo Ortográfico") << 3 << (QStringList{"chkAO"} + kept);
        QTest::newRow("Personalizada") << 4 << kept;
    }
    // Every box ticked first: the profile unticks the 23, keeps Calão and Profundo, ticks its
    // own set, keeps its index and writes the settings once.
    void profile_ticks_its_set()
    {
        QFETCH(int, profile);
        QFETCH(QStringList, expected);
        Harness h;
        tick_everything(h.model);
        // Only the writes caused by choose_profile are counted, not any from tick_everything.
        h.writes = 0;
        h.model.choose_profile(profile);
        QStringList got = h.ticked();
        // Both lists are sorted because ticked() follows the table order and the expected lists do
        // not.
        got.sort();
        expected.sort();
        QCOMPARE(got, expected);
        QCOMPARE(h.model.profile_index(), profile);
        QCOMPARE(h.writes, 1);
        QVERIFY(h.model.ready());
        QVERIFY(h.model.deep_check()); // Profundo kept, and deep_check with it
    }

    // Six special boxes appear in no profile's set; the two kept boxes are among them, so a
    // profile never ticks them back on.
    void no_profile_ticks_the_special_boxes()
    {
        for (int p = 0; p < profile_count; ++p)
            for (B b : profile_boxes(p))
                QVERIFY(b != B::chkIdiomaDiferente && b != B::chkDdExterna && b != B::chkCalao
                        && b != B::chkProfundo && b != B::chkTraduAuto && b != B::chkDicionario);
    }

    // One data row per box, named after it, which gives 25 rows.
    void manual_change_switches_to_personalizada_data()
    {
        QTest::addColumn<int>("box");
        for (const OptionBoxInfo &info : option_boxes())
            QTest::newRow(info.name) << int(info.box);
    }
    // After start-up any box, hidden ones included, ticked or unticked by the user switches
    // the profile and writes the settings at once; the other boxes keep their states.
    void manual_change_switches_to_personalizada()
    {
        QFETCH(int, box);
        // Both directions are run: a ticked box unticked by the user, and an unticked box ticked.
        for (bool from_ticked : {false, true}) {
            Harness h;
            // A real profile is chosen first, so the switch to Personalizada (index 4) can be
            // seen.
            h.model.choose_profile(profile_correccao);
            const B b = static_cast<B>(box);
            // The box is put into its starting state as at start-up, before the model is ready, so
            // that the only user change is the flip below.
            h.model.set_ready(false);
            h.model.set_box(b, from_ticked);
            h.model.set_ready(true);
            const QStringList before = h.ticked();
            h.writes = 0;
            h.model.set_box(b, !from_ticked);
            QCOMPARE(h.model.profile_index(), int(profile_personalizada));
            QCOMPARE(h.writes, 1);
            QStringList after = h.ticked();
            // The flip is undone in the list: a box that was ticked is now unticked, so its name
            // is added back, and one that was not ticked is removed; the result must then equal
            // the earlier state.
            if (from_ticked)
                after << QString::fromLatin1(option_box_info(b).name);
            else
                after.removeAll(QString::fromLatin1(option_box_info(b).name));
            after.sort();
            QStringList want = before;
            want.sort();
            QCOMPARE(after, want);
        }
    }

    // Loading stored boxes before the model is ready must keep the chosen profile index and write
    // nothing.
    void reading_the_settings_neither_switches_nor_writes()
    {
        Harness h; // not ready, as during start-up
        h.model.set_profile_index(profile_avancado);
        QHash<QString, bool> stored{{"chkPalavrasBrasileiras", true}, {"chkErrosOCR", true},
                                    {"chkDicionario", true}, {"chkCalao", true}};
        h.model.load_stored_boxes(stored);
        QCOMPARE(h.model.profile_index(), int(profile_avancado));
        QCOMPARE(h.writes, 0);
        QVERIFY(h.model.box(B::chkErrosOCR));
        QVERIFY(h.model.box(B::chkDicionario));
        QVERIFY(!h.model.box(B::chkPodeSerBr)); // the profile is not re-applied
        // stored_boxes returns all 23 stored boxes, with false for unticked ones such as chkAO,
        // and not the two unstored ones.
        const QHash<QString, bool> back = h.model.stored_boxes();
        QCOMPARE(back.size(), 23);
        QVERIFY(!back.contains("chkProfundo"));
        QVERIFY(!back.contains("chkTraduAuto"));
        QCOMPARE(back.value("chkErrosOCR"), true);
        QCOMPARE(back.value("chkAO"), false);
    }

    // deep_check follows chkProfundo; choosing Rápida keeps it true because Profundo is never
    // cleared by a profile.
    void deep_check_follows_profundo()
    {
        Harness h;
        h.model.set_ready(true);
        QVERIFY(!h.model.deep_check());
        h.model.set_box(B::chkProfundo, true);
        QVERIFY(h.model.deep_check());
        QVERIFY(h.model.post_pass_options().deep_check);
        h.model.choose_profile(profile_rapida);
        QVERIFY(h.model.deep_check());
        h.model.set_box(B::chkProfundo, false);
        QVERIFY(!h.model.deep_check());
    }

    void snapshot_reads_the_run_boxes()
    {
        Harness h;
        h.model.choose_profile(profile_correccao);
        // With snapshot(true, false) the test expects curly tags ignored and angle tags not
        // ignored.
        const AnalysisOptions o = h.model.snapshot(true, false);
        QVERIFY(o.chkEspacosDesnecessarios && o.chkErrosOCR && o.chkLineDetect
                && o.chkRemoverEspacosEntreNr && o.chkNrMisturadosLetras && o.chkAcentosErrados
                && o.chkSubstituirPeliculas && o.cbErrosPercent);
        // Neither box is in Correcção's set, so both come out false.
        QVERIFY(!o.chkTraduAuto && !o.chkDicionario);
        QVERIFY(o.ignore_curly_tags && !o.ignore_angle_tags);
        // chkOutrosErros is read through post_pass_options rather than from the snapshot.
        QVERIFY(h.model.post_pass_options().chkOutrosErros);
        h.model.choose_profile(profile_rapida);
        const AnalysisOptions r = h.model.snapshot(false, false);
        QVERIFY(!r.chkErrosOCR && !r.chkEspacosDesnecessarios);
        QVERIFY(!h.model.post_pass_options().chkOutrosErros);
        // With Rápida plus a hand-ticked Calão, category_boxes must show only those two among the
        // boxes checked here.
        h.model.set_box(B::chkCalao, true);
        const DatabaseCategoryBoxes c = h.model.category_boxes();
        QVERIFY(c.chkPalavrasBrasileiras && c.chkCalao);
        QVERIFY(!c.chkErrosOCR && !c.chkDdExterna && !c.chkAO && !c.chkPodeSerBr);
    }
};

QTEST_GUILESS_MAIN(TestProfiles)
#include "test_profiles.moc"
