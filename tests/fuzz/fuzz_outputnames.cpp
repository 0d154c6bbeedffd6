// The names of the files a batch output and the exchange export make in a
// folder, from any 姓名: the file lies in the folder itself, is not hidden,
// and its name fits the 255 bytes a file name may have, also with the
// suffix of the file it is first written into beside it.

#include "FuzzInput.h"
#include "logic/batch/BatchNames.h"
#include "logic/exchange/ExchangeStore.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using FuzzInput::broken;

namespace {

// A file name's most bytes, and what the file written beside it adds (a
// dot, eight hex digits, ".part").
constexpr qsizetype LongestFileName = 255;
constexpr qsizetype BesideSuffix = 14;
// Names taken in a row for one 姓名: the numbered ones too.
constexpr int Repeats = 3;

void check(const QString &name, const QString &folder, const QString &path)
{
    const QString fileName = path.mid(folder.size() + 1);
    if (!path.startsWith(folder + u'/') || fileName.contains(u'/') ||
        QFileInfo(path).absolutePath() != folder)
        broken("the file lies in the folder itself", name, path.toUtf8());
    if (fileName.isEmpty() || fileName.startsWith(u'.'))
        broken("the file is not hidden", name, path.toUtf8());
    if (fileName.toUtf8().size() + BesideSuffix > LongestFileName)
        broken("the file name fits 255 bytes", name, path.toUtf8());
    if (fileName.contains(QChar(0)))
        broken("the file name holds no NUL", name, path.toUtf8());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath();
    const QString name = FuzzInput::text(data, size);
    BatchNames pdfs(folder);
    ExchangeStore::ExportNames exports(folder);
    for (int n = 0; n < Repeats; ++n) {
        check(name, folder, pdfs.take(name));
        check(name, folder, exports.take(name));
    }
    return 0;
}
