// "Autocorrigir" over the Brazilian sample dialogue, as an advanced user runs it after
// "Examinar": the words it replaces become European, and no replacement leaves an article,
// possessive or adjective of another gender or number beside the European noun.
#include "main_window_fixture.h"

class TestAutocorrectSample : public MainWindowTest {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        open_window();
    }
    void cleanup()
    {
        close_window();
        dir.reset();
    }

    void autocorrect_keeps_agreement()
    {
        flags().advanced_mode = true;
        const QString copy = dir->filePath(u("dialogo.srt"));
        QVERIFY(QFile::copy(u(CORVELO_SOURCE_DIR "/data/samples/dialogo_brasileiro.srt"), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        w->settings.backup_enabled = false;
        w->open_file_by_extension(copy, true);
        w->options.choose_profile(profile_rapida);
        examine_and_wait();
        QTRY_VERIFY_WITH_TIMEOUT(!w->analysis_running(), 10000);
        QVERIFY(w->lvErros->topLevelItemCount() > 0);
        w->cmbautocorrigirClick();

        const QString all = w->workflow().subtitle().subtitle_texts.join(u'\n');
        // Corrections of one suggestion that keep the gender, or carry the words that agree.
        for (const char *done : {"apanhar o metro", "Quer uma boleia?", "pegar o meu telemóvel", "sumo de laranja",
                                 "Que seca!", "A minha equipa tem", "a esquadra da esquina", "do lado do talho",
                                 "O guarda-redes", "marcou um golo", "a folha de cálculo", "guardou o ficheiro",
                                 "aceder a tudo", "pro utilizador"})
            QVERIFY2(all.contains(u(done)), qPrintable(u(done) + u(" not in:\n") + all));
        // A noun of another gender in Portugal is left for the user (its rows had no suggestion
        // to apply blindly), and so is a word with two suggestions ("ônibus", "resfriado").
        for (const char *kept : {"o cardápio é bom", "minha geladeira quebrou", "uma lanchonete ótima", "um boteco novo",
                                 "no pronto-socorro", "perdi o ônibus", "melhor do resfriado"})
            QVERIFY2(all.contains(u(kept)), qPrintable(u(kept) + u(" not in:\n") + all));
        for (const char *fault : {"a ementa é bom", "o ementa", "um café ótima", "a meu frigorífico", "minha frigorífico",
                                  "o teu equipa", "um tasca", "uma tasca novo", "no urgências", "do constipado"})
            QVERIFY2(!all.contains(u(fault)), fault);
    }
};

QTEST_MAIN(TestAutocorrectSample)
#include "test_autocorrect_sample.moc"
