#pragma once

#include <QLabel>

// A label whose text changes while the program runs: status fields, the
// record position, recent documents, clipboard slots. A screen reader reads
// such a label by its accessible name, so the name follows every new text;
// the documented name stays objectName and accessible description.
//
// setText() hides QLabel::setText(): give such labels out as LiveLabel, not
// as QLabel, or a new text will not reach the accessible name.
class LiveLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LiveLabel(QWidget *parent = nullptr);
    explicit LiveLabel(const QString &text, QWidget *parent = nullptr);
    // Named after its documented name, showing text.
    LiveLabel(const QString &name, const QString &text, QWidget *parent);

    void setText(const QString &text);
};
