#include "analysis/detect_word_lists.h"

#include <QFile>
#include <QStringDecoder>

namespace corvelo {

namespace {

// One word a line; "#" comments and empty lines skipped.
QStringList read_word_resource(const char *name)
{
    QFile f(QStringLiteral(":/data/words/%1.txt").arg(QLatin1String(name)));
    QStringList words;
    if (!f.open(QIODevice::ReadOnly))
        return words;
    QStringDecoder dec(QStringDecoder::Utf8);
    const QString text = dec(f.readAll());
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        words.append(line);
    }
    return words;
}

DetectorWordLists load_lists()
{
    DetectorWordLists l;
    l.whitelist_acentosA = read_word_resource("whitelist_acentosA");
    l.whitelist_acentos = read_word_resource("whitelist_acentos");
    l.builtin_word_whitelist = read_word_resource("builtin_word_whitelist");
    l.ao_marker_whitelist = read_word_resource("ao_marker_whitelist");
    l.deep_marker_9_whitelist = read_word_resource("deep_marker_9_whitelist");
    l.clitic_pronouns = read_word_resource("clitic_pronouns");
    l.no_inversion_words = read_word_resource("no_inversion_words");
    l.builtin_word_list = read_word_resource("builtin_word_list");
    l.excluded_se_forms = read_word_resource("excluded_se_forms");
    l.builtin_word_set = QSet<QString>(l.builtin_word_list.begin(), l.builtin_word_list.end());
    l.excluded_se_set = QSet<QString>(l.excluded_se_forms.begin(), l.excluded_se_forms.end());
    return l;
}

} // namespace

const DetectorWordLists &detector_word_lists()
{
    static const DetectorWordLists lists = load_lists();
    return lists;
}

const QStringList &fill_builtin_word_whitelist()
{
    return detector_word_lists().builtin_word_whitelist;
}

const QStringList &whitelist_acentosA()
{
    return detector_word_lists().whitelist_acentosA;
}

const QStringList &whitelist_acentos()
{
    return detector_word_lists().whitelist_acentos;
}

bool se_form_not_excluded(const QString &form)
{
    return !detector_word_lists().excluded_se_set.contains(form.toLower());
}

} // namespace corvelo
