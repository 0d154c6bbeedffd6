#pragma once

#include <QList>
#include <QString>

// The placeholders a template may hold, in the order the filler replaces
// them, each with the field editor its value comes from.
namespace Vocabulary {

enum class Kind { Text, Date, Age, Photo };

// What an age of zero shows as.
enum class ZeroAge { TwoBlanks, Empty, Zero };

struct Placeholder
{
    QString text;
    // Field editor the value is taken from; -1 for the photo.
    int editor;
    Kind kind;
    ZeroAge zero = ZeroAge::Zero;
    // Width (twips) of the progress bar once this placeholder is done; -1
    // leaves it as it is.
    int progress = -1;
};

const QList<Placeholder> &placeholders();

// The custom fields k = 1 to 3: the editor of the name and of the value.
constexpr int CustomFieldCount = 3;
int customNameEditor(int k);
int customValueEditor(int k);

} // namespace Vocabulary
