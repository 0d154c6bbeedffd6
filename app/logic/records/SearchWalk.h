#pragma once

#include "logic/base/TextRules.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// Where the next find or replace step starts. The caller keeps it between
// steps and across moves to other persons; only the end of the document (and
// the program start) sets it back to 1, 1.
struct SearchCursor
{
    // The step starts with the person after the current one.
    static constexpr int NextPerson = -1;

    // Order number of the field, 1 to 68, or NextPerson.
    int field = 1;
    // 1-based position in that field's text (UTF-16, as the editors count).
    int start = 1;

    bool operator==(const SearchCursor &) const = default;
};

struct SearchHit
{
    int person;
    int editor;
    int order;
    // 1-based, like SearchCursor::start.
    int start;
    int length;
    // Length of the field's text the match was found in.
    int fieldLength;

    bool operator==(const SearchHit &) const = default;
};

// The find and replace steps over the stored texts: a person's fields in their
// order numbers, then the persons after it up to the last, never the persons
// before the one where a step starts. Within a field the match is the earliest
// start from the cursor and, there, the shortest length.
class SearchWalk
{
public:
    // The text of an editor of a person (persons counted from 0). Asked for
    // one person's fields after the other's, in order number order, so a
    // source may fetch each person's row once.
    using TextSource = std::function<QString(int person, int editor)>;

    SearchWalk(TextSource texts, TextRules::Pattern pattern);

    // One step from cursor in person, lastPerson being the document's last.
    // On a match, cursor is left on its field: advance it with advance() or
    // resumeAfterReplacement(). At the end of the document there is no hit
    // and cursor is back at 1, 1.
    //
    // An empty field is passed over without touching cursor.start, so a start
    // left from a longer text of another person carries on to the next field.
    std::optional<SearchHit> next(int person, int lastPerson, SearchCursor &cursor) const;

    // The cursor after a match at start in a field of fieldLength characters
    // (before any replacement), cursor.field being the match's field: one
    // position on, or the next field when the match started on its last
    // character, or NextPerson after the last field.
    static void advance(SearchCursor &cursor, int start, int fieldLength);

    // The cursor after a replace-all step has replaced hit with replacement
    // (and the text source answers with the new text). Normally as advance()
    // has it, one position after the start of the inserted text. A
    // replacement that itself holds a match after its first character would
    // then be found again, one position further each time, and replace-all
    // would never leave the field: the step then resumes after the inserted
    // text. Either way every step leaves fewer characters of the original
    // text after the cursor, so replace-all ends.
    void resumeAfterReplacement(SearchCursor &cursor, const SearchHit &hit,
                                QStringView replacement) const;

private:
    std::optional<SearchHit> walkPerson(int person, SearchCursor &cursor) const;

    TextSource m_texts;
    TextRules::Pattern m_pattern;
};
