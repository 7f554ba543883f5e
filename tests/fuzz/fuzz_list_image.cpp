// The built-in lists from raw bytes: a list's text parsed into offers, and images of lists
// read in place, as they are and with bytes changed. An image that is not whole gives empty
// lists and a problem, never a read outside its bytes; the image of parsed lists reads back
// as the same offers.
#include "database/builtin_lists.h"
#include "fuzz_common.h"
#include "subtitles/loaded_subtitle.h"

#include <cstdint>

using namespace corvelo;

namespace {

// Every offer of every list, so that each text and pattern of the image is touched.
qsizetype walk(const BuiltinLists &lists)
{
    qsizetype n = 0;
    for (int i = 0; i < list_count; ++i) {
        const BuiltinList &l = lists.list(ListId(i));
        for (qsizetype k = 0; k < l.offers.size(); ++k) {
            const ListOffer o = l.offers.at(k);
            fuzz::check(o.pattern >= -1 && o.pattern < lists.pattern_count());
            fuzz::check(l.offers.advanced_only(k) == o.advanced_only);
            n += o.erro.size() + o.msg.size() + o.sugestao.size();
        }
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QTemporaryDir &folder = fuzz::folder();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    LoadedSubtitle subtitle;
    subtitle.subtitle_word_index = QStringLiteral(" você está a ver o ônibus ");
    subtitle.subtitle_lowercase_text = subtitle.subtitle_word_index;

    // The raw bytes as an image: lists, or empty lists and one problem.
    {
        const BuiltinLists image = BuiltinLists::from_image(bytes);
        walk(image);
        fuzz::check(image.presence(subtitle).size() == size_t(image.pattern_count()));
    }

    // The input as [list][n][n changes of 4 bytes][the list's text]: the text parsed into a
    // list, its image read back whole, then read again with bytes changed.
    if (size < 2)
        return 0;
    const ListId id = ListId(data[0] % list_count);
    const int changes = data[1] % 16;
    const qsizetype text_start = qMin<qsizetype>(2 + 4 * changes, bytes.size());
    fuzz::write_input(QString::fromLatin1(list_name(id)) + QStringLiteral(".tsv"), bytes.mid(text_start));
    const BuiltinLists parsed = BuiltinLists::load_from_folder(folder.path(), &id);
    for (const ListOffer &o : parsed.list(id).offers)
        fuzz::check(!o.erro.contains(u'\n') && !o.msg.contains(u'\n') && !o.sugestao.contains(u'\n'));
    const qsizetype offers = parsed.list(id).offers.size();
    QByteArray image = parsed.image().toByteArray();
    fuzz::check(BuiltinLists::from_image(image).list(id).offers.size() == offers);
    walk(parsed);
    for (int c = 0; c < changes && !image.isEmpty() && 2 + 4 * c + 4 <= text_start; ++c) {
        const uint8_t *ch = data + 2 + 4 * c;
        const qsizetype at = qsizetype(ch[0] | (ch[1] << 8) | (ch[2] << 16)) % image.size();
        image[at] = char(image[at] ^ (ch[3] ? ch[3] : 1));
    }
    const BuiltinLists changed = BuiltinLists::from_image(image);
    walk(changed);
    fuzz::check(changed.presence(subtitle).size() == size_t(changed.pattern_count()));
    return 0;
}
