#pragma once

#include "logic/base/TextRules.h"
#include "logic/records/FieldMap.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

// The two record filters: which persons a keyword or a field value keeps,
// and the pass that deletes the others from a copy of the document.
namespace Filters {

// The texts of the form's editors, the exchange items' included.
using Fields = std::array<QString, FieldMap::FormEditorCount>;

// Keeps a person when some field holds a match of the keyword ("包含"), or
// when none does ("不包含"). An empty keyword matches nothing.
bool keepsForKeyword(const Fields &fields, const TextRules::Pattern &keyword, bool contains);

enum class Comparison { Greater = 0, Less = 1, Equal = 2, NotEqual = 3 };

// The value a field name stands for: a field's text or an age derived from a
// date field. Both the names the keyword menu writes and the field names are
// accepted. nullopt when the name stands for nothing.
std::optional<QString> valueOf(const Fields &fields, const QString &name, const QDate &cutOff);

// Keeps a person when the named value compares with wanted as chosen: as
// numbers when the value reads as one (a name that stands for nothing
// counts as 0; an empty text is not a number), else as texts.
bool keepsForValue(const Fields &fields, const QString &name, const QString &wanted,
                   Comparison comparison, const QDate &cutOff);

struct Outcome
{
    bool ok = false;
    int kept = 0;
    int deleted = 0;
};
// Deletes every person that keep refuses from the document file at path, in
// one transaction over the person tables (the exchange items' rows go with
// their 主表 rows). The file must not be bound.
Outcome narrow(const QString &path, const std::function<bool(const Fields &)> &keep);

} // namespace Filters
