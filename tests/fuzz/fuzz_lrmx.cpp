// Exchange files: any bytes are read or refused; what is read maps to a
// person within the fields' limits; the person written and read back maps to
// the same person again after one round has settled the forms of its texts.

#include "FuzzInput.h"
#include "logic/exchange/ExchangeMap.h"
#include "logic/exchange/Lrmx.h"
#include "logic/records/LongText.h"

using FuzzInput::broken;

namespace {

const QDate Today(2024, 3, 5);

// Used only for files this test wrote itself, so a refusal there is a broken rule, reported under
// what.
ExchangeMap::Imported readAndMap(const QByteArray &bytes, const char *what)
{
    const Lrmx::ReadResult read = Lrmx::readBytes(bytes);
    if (!read.form)
        broken(what, QString::fromUtf8(bytes.left(400)), read.error.toUtf8());
    return ExchangeMap::fromForm(*read.form);
}

// Long editors are measured with LongText::length against LongTextLimit; all others in code units
// against ShortTextLimit.
void withinLimits(const ExchangeMap::Person &person, const QByteArray &bytes)
{
    for (int i = 0; i < FieldMap::EditorCount; ++i) {
        const QString &text = person.texts[size_t(i)];
        const bool fits = FieldMap::isLong(i) ? LongText::length(text) <= FieldMap::LongTextLimit
                                              : text.size() <= FieldMap::ShortTextLimit;
        if (!fits)
            broken("an imported field keeps within its limit", text.left(80),
                   "editor " + QByteArray::number(i) + ", file " + bytes.left(200));
    }
}

QByteArray written(const ExchangeMap::Person &person)
{
    // The fixed Today keeps what is written the same from run to run.
    return Lrmx::write(ExchangeMap::toForm(person, {}, Today));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Lrmx::ReadResult read = Lrmx::readBytes(bytes);
    if (!read.form) {
        // A file may be refused, but only together with a reason.
        if (read.error.isEmpty())
            broken("a refused file says why", QString::fromUtf8(bytes.left(400)));
        return 0;
    }
    const ExchangeMap::Imported first = ExchangeMap::fromForm(*read.form);
    withinLimits(first.person, bytes);
    for (const QString &note : first.notes) {
        // Notes quote values short; a note lists at most every field's label and value.
        if (note.size() > 100 * FieldMap::EditorCount)
            broken("notes quote values short", note.left(200));
    }

    // Writing may still change the forms of texts read from the fuzzer's bytes, so the comparisons
    // start from the second read.
    const QByteArray once = written(first.person);
    const ExchangeMap::Imported second = readAndMap(once, "a written file reads back");
    withinLimits(second.person, once);
    const QByteArray twice = written(second.person);
    const ExchangeMap::Imported third = readAndMap(twice, "a file written twice reads back");
    for (int i = 0; i < FieldMap::EditorCount; ++i) {
        if (second.person.texts[size_t(i)] != third.person.texts[size_t(i)])
            broken("a person written and read back is the same person",
                   second.person.texts[size_t(i)],
                   "editor " + QByteArray::number(i) + " reads back as " +
                       third.person.texts[size_t(i)].toUtf8());
    }
    const QByteArray thrice = written(third.person);
    // On a mismatch the report starts up to 80 bytes before the first differing byte: a difference
    // at byte 300 shows bytes 220 to 419.
    if (twice != thrice) {
        qsizetype at = 0;
        while (at < twice.size() && at < thrice.size() && twice[at] == thrice[at])
            ++at;
        const qsizetype from = std::max<qsizetype>(0, at - 80);
        broken("a settled person writes the same file", QString::fromUtf8(twice.mid(from, 200)),
               "then: " + thrice.mid(from, 200));
    }
    return 0;
}
