// The built-in data is compiled into the core library and readable through resources.
#include <QFile>
#include <QStringDecoder>
#include <QtTest>

class TestDataResources : public QObject {
    Q_OBJECT
private slots:
    void sample_is_compiled_in_as_utf8()
    {
        QFile f(":/data/samples/amostra.srt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.size() > 100);
        QStringDecoder dec(QStringDecoder::Utf8);
        const QString text = dec(bytes);
        QVERIFY(!dec.hasError());
        QVERIFY(text.contains(QStringLiteral("pequeno-almoço")));
    }
};

QTEST_GUILESS_MAIN(TestDataResources)
#include "test_data_resources.moc"
