// The update service's answer from raw bytes: a Content-Type line and the body. Whatever the
// charset says, the body becomes text; the trimmed answer has no blank or control character
// at either end, trims to itself, and is classified by what it is.
#include "fuzz_common.h"
#include "foundation/fixed_text.h"
#include "tools/http_client.h"
#include "tools/online_texts.h"
#include "tools/update_check.h"

#include <cstdint>

using namespace corvelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::folder();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype eol = bytes.indexOf('\n');
    HttpResponse response;
    response.completed = true;
    response.status = 200;
    response.content_type = eol < 0 ? QByteArray() : bytes.left(eol);
    response.body = eol < 0 ? bytes : bytes.mid(eol + 1);

    const QString answer = trim_update_answer(response_text(response));
    if (!answer.isEmpty()) {
        fuzz::check(answer.front().unicode() > 0x20 && answer.back().unicode() > 0x20);
    }
    fuzz::check(trim_update_answer(answer) == answer);
    const UpdateAnswer kind = classify_update_answer(answer);
    fuzz::check((kind == UpdateAnswer::UpToDate) == (answer == to_qstring(texts::update_answer_ok)));
    fuzz::check((kind == UpdateAnswer::NewVersion) == (answer == to_qstring(texts::update_new_version_marker)));
    fuzz::check(kind != UpdateAnswer::Failed || answer.isEmpty()
                || answer == to_qstring(texts::update_error_marker));
    return 0;
}
