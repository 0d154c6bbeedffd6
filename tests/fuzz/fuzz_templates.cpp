// Template reading and filling: any bytes decode to a template, any template
// and any values fill into a page or a refusal, and no page grows past the
// limit, however the values repeat placeholders.

#include "FuzzInput.h"
#include "logic/reports/Filling.h"
#include "logic/reports/Templates.h"

#include <vector>

using Filling::Person;
using FuzzInput::broken;

namespace {

// Small enough that values repeating placeholders reach it within a run.
constexpr qsizetype PageLimit = 256 * 1024;
constexpr int Persons = 4;

class ListWalk : public Filling::Walk
{
public:
    explicit ListWalk(std::vector<Person> people) : m_people(std::move(people)) {}
    int position() const override { return m_position; }
    int last() const override { return int(m_people.size()) - 1; }
    void moveFirst() override { m_position = 0; }
    void moveNext() override { ++m_position; }
    Person current() const override
    {
        return m_position >= 0 && m_position < int(m_people.size()) ? m_people[m_position]
                                                                    : Person();
    }

private:
    std::vector<Person> m_people;
    int m_position = 0;
};

} // namespace

// The template's bytes, a NUL, then the values of the persons' editors
// separated by NULs (editor 0, 1, ... of person 0, then person 1, ...). The
// second byte repeats each value up to 256 times, so short inputs make long
// values; the third chooses the page size and the custom fields appended.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray templateBytes = nul < 0 ? bytes : bytes.left(nul);
    const QString text = Templates::decode(templateBytes);
    if (templateBytes.startsWith("\xEF\xBB\xBF") && text.startsWith(QChar(0xFEFF)))
        broken("a byte order mark is not part of the text", text.left(40));

    const int repeats = size > 1 ? 1 + data[1] : 1;
    const int choice = size > 2 ? data[2] : 0;
    const QStringList values =
        nul < 0 ? QStringList() : QString::fromUtf8(bytes.mid(nul + 1)).split(QChar(0));
    std::vector<Person> people(Persons);
    for (qsizetype i = 0; i < values.size() && i < Persons * FieldMap::EditorCount; ++i) {
        Person &person = people[size_t(i / FieldMap::EditorCount)];
        person.editors[size_t(i % FieldMap::EditorCount)] = values[i].repeated(repeats);
    }
    for (int k = 0; k < Persons; ++k)
        people[size_t(k)].position = k;

    Filling::Context context;
    context.cutOff = QDate(2024, 3, 5);
    context.pageLimit = PageLimit;
    const Filling::AppendChoice append{bool(choice & 1), bool(choice & 2), bool(choice & 4)};

    const auto page = Filling::recordTable(text, people[0], append, context);
    if (page) {
        if (page->size() > PageLimit)
            broken("a record page stays within its limit", text.left(200));
        if (!page->endsWith(u"</table>"))
            broken("a record page ends its table", text.left(200));
    }

    const auto parts = Templates::splitGlobal(text);
    if (!parts)
        return 0;
    ListWalk walk(people);
    for (int n = 0; n < 3; ++n) {
        const int before = walk.position();
        const auto global = Filling::globalTable(*parts, walk, (choice >> 3) - 4, append, context);
        if (!global)
            break;
        if (global->size() > PageLimit)
            broken("a global page stays within its limit", text.left(200));
        if (walk.position() < 0 || walk.position() >= Persons)
            broken("the walk stays among the persons", text.left(200),
                   QByteArray::number(before) + " -> " + QByteArray::number(walk.position()));
    }
    return 0;
}
