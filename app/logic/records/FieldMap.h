#pragma once

#include "logic/records/ExchangeItems.h"

#include <QList>
#include <QString>
#include <QStringList>

// The record form's 68 field editors and what each one stands for: its field,
// table, label, place in the reading order, report placeholders and the
// handling other areas give it. Editor index i is the number every other area
// means when it speaks of field i.
namespace FieldMap {

constexpr int EditorCount = 68;
// The form's editors: the 68 fields, then one for each exchange item
// (editor EditorCount + k for item k). They have the same index space; the
// items have no place in the 68 fields' tables, vocabulary or order lists.
constexpr int FormEditorCount = EditorCount + ExchangeItems::ItemCount;
constexpr int LongPieceLength = 127;
constexpr int LongPieceCount = 4;
// What the four person tables keep of a long text, as older documents and
// the programs that read them have always had it.
constexpr int LongTableLimit = LongPieceLength * LongPieceCount;
// The most characters a long field holds: a résumé of thirty years and more.
// What goes beyond LongTableLimit is kept beside the exchange items.
constexpr int LongTextLimit = 5000;
// A text among the exchange items (其他家庭成员, a school) holds as much.
static_assert(ExchangeItems::TextLimit == LongTextLimit);
// The most characters a short field keeps: a text column of the documents
// the program's forms were first kept in held no more, and no form cell
// shows as much. Longer values are cut on import and on open, with a message.
constexpr int ShortTextLimit = 255;

enum class Table { Main, Custom, Items };

// The test a field gets when it changes and before its person is left.
enum class Check { None, Sex, Date, Number, SigningDate, ReportingDate, IdNumber };

enum class Section { Basic, Relations, Work, Appointment, Closing, CustomFields, ExchangeItems };

struct Field
{
    int editor;
    int order;
    QString name;
    Table table;
    QString label;
    QStringList placeholders;
    Section section;
    Check check;
    bool dateTool;
    // Preset panel opened beside the editor; -1 when it has none.
    int presetPanel;
    bool isLong;
    // Edited on several lines (the long fields, the family after the sixth).
    bool multiLine = false;
};

// Field of editor index 0 to 67, or of an exchange item's editor.
const Field &field(int editor);
// Editor index of order number 1 to 68, or 69 on for the exchange items'
// editors; -1 outside.
int editorOfOrder(int order);
// The 68 fields' editors in the form's reading order.
const QList<int> &editorsInOrder();
// Every editor of the form in reading order: the 68, then the exchange items'.
const QList<int> &formEditorsInOrder();
// The exchange item an editor stands for; -1 for the 68 fields' editors.
int itemOf(int editor);
constexpr int editorOfItem(int item)
{
    return EditorCount + item;
}
const QList<int> &longEditors();
bool isLong(int editor);
// The most characters the field of editor keeps: LongTextLimit for a long
// field, an exchange item its own limit, ShortTextLimit for any other.
int textLimit(int editor);
// Editors whose field lives in the one row of 副表 (the custom fields' names).
bool isCustomName(int editor);
QString sectionCaption(Section section);

// Table names of a document.
inline const QString MainTable = QStringLiteral("主表");
inline const QString CustomTable = QStringLiteral("副表");
inline const QString AuxTables[3] = {QStringLiteral("主表辅助1"), QStringLiteral("主表辅助2"),
                                     QStringLiteral("主表辅助3")};
inline const QString PhotoField = QStringLiteral("照片");
inline const QString MarkerField = QStringLiteral("辅助");

} // namespace FieldMap
