/*
 * Steps a find or replace through persons' field texts. next loops over persons and calls
 * walkPerson, which scans one person's fields by order number from the cursor. The static advance
 * and resumeAfterReplacement then move the cursor past the hit before the next call. The cursor is
 * the only state carried between calls.
 */
#include "logic/records/SearchWalk.h"

#include "logic/records/FieldMap.h"

SearchWalk::SearchWalk(TextSource texts, TextRules::Pattern pattern)
    : m_texts(std::move(texts)), m_pattern(std::move(pattern))
{
}

std::optional<SearchHit> SearchWalk::next(int person, int lastPerson, SearchCursor &cursor) const
{
    Q_ASSERT(cursor.field == SearchCursor::NextPerson ||
             (cursor.field >= 1 && cursor.field <= FieldMap::FormEditorCount));
    for (;;) {
        if (cursor.field != SearchCursor::NextPerson) {
            if (auto hit = walkPerson(person, cursor))
                return hit;
        }
        // No hit in this person, so the next person starts at field 1, position 1; past lastPerson
        // the cursor stays at 1, 1.
        cursor = SearchCursor{};
        if (person >= lastPerson)
            return std::nullopt;
        ++person;
    }
}

// Walks the fields of person from cursor; without a match, the cursor is left
// past the last field.
std::optional<SearchHit> SearchWalk::walkPerson(int person, SearchCursor &cursor) const
{
    for (; cursor.field <= FieldMap::FormEditorCount; ++cursor.field) {
        const int editor = FieldMap::editorOfOrder(cursor.field);
        const QString text = m_texts(person, editor);
        if (text.isEmpty())
            continue;
        // A start beyond this text's end cannot match in it.
        if (cursor.start <= text.size()) {
            // find takes a 0-based start while the cursor is 1-based, and the hit's start is
            // turned back with + 1.
            if (const auto match = m_pattern.find(text, cursor.start - 1)) {
                return SearchHit{person,
                                 editor,
                                 cursor.field,
                                 int(match->start) + 1,
                                 int(match->length),
                                 int(text.size())};
            }
        }
        cursor.start = 1;
    }
    return std::nullopt;
}

void SearchWalk::advance(SearchCursor &cursor, int start, int fieldLength)
{
    // For example, a match at 5 in a field of 10 moves the start to 6, while a match at 10 moves
    // on to the next field.
    if (start != fieldLength) {
        cursor.start = start + 1;
        return;
    }
    cursor.start = 1;
    cursor.field =
        cursor.field == FieldMap::FormEditorCount ? SearchCursor::NextPerson : cursor.field + 1;
}

void SearchWalk::resumeAfterReplacement(SearchCursor &cursor, const SearchHit &hit,
                                        QStringView replacement) const
{
    cursor.field = hit.order;
    // Searching from index 1 skips the replacement's first character, because a match there is the
    // one the normal advance already steps past.
    if (m_pattern.find(replacement, 1))
        cursor.start = hit.start + int(replacement.size());
    else
        advance(cursor, hit.start, hit.fieldLength);
}
