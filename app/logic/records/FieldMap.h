#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The record form's 68 field editors and what each one stands for: its field,
// table, label, place in the reading order, report placeholders and the
// handling other areas give it. Editor index i is the number every other area
// means when it speaks of field i.
namespace FieldMap {

constexpr int EditorCount = 68;
constexpr int LongPieceLength = 127;
constexpr int LongPieceCount = 4;
constexpr int LongTextLimit = LongPieceLength * LongPieceCount;
// The most characters a short field keeps: a text column of the documents
// the program's forms were first kept in held no more, and no form cell
// shows as much. Longer values are cut on import and on open, with a message.
constexpr int ShortTextLimit = 255;

enum class Table { Main, Custom };

// The test a field gets when it changes and before its person is left.
enum class Check { None, Sex, Date, Number, SigningDate, ReportingDate };

enum class Section { Basic, Relations, Work, Appointment, Closing, CustomFields };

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
};

// Field of editor index 0 to 67.
const Field &field(int editor);
// Editor index of order number 1 to 68; -1 outside.
int editorOfOrder(int order);
// All editors in the form's reading order.
const QList<int> &editorsInOrder();
const QList<int> &longEditors();
bool isLong(int editor);
// The most characters the field of editor keeps: LongTextLimit for a long
// field, ShortTextLimit for any other.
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
