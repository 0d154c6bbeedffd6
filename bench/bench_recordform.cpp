// Stepping through a large document in the record form, on the current display:
//   bench_recordform <blank document> [persons]
// opens a document of that many persons (default 10,000) in the main window,
// presses "next" through all of them, each step refilling the 68 editors, then
// runs a find that matches nothing and a replace-all with one match a person.

#include "BenchWindow.h"
#include "gui/form/DataEditView.h"
#include "gui/form/FieldEditor.h"
#include "gui/form/FindReplace.h"
#include "gui/form/RecordForm.h"
#include "gui/form/RecordNavigator.h"
#include "gui/widgets/PaneCommands.h"
#include "gui/window/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    BenchWindow bench(out);
    if (const int status = bench.open(app.arguments(), 10000))
        return status;
    MainWindow &window = bench.window();
    const int persons = bench.persons();
    RecordNavigator *navigator = window.dataEdit()->navigator();
    RecordForm *form = window.dataEdit()->form();
    QElapsedTimer timer;
    timer.start();
    int steps = 0;
    while (steps < persons - 1) {
        navigator->runCommand(RecordNavigator::Next);
        ++steps;
    }
    const qint64 elapsed = timer.elapsed();
    out << "steps: " << steps << ", last name shown: " << form->editors[0]->fieldText() << Qt::endl;
    out << "next, refilling 68 editors: " << elapsed << " ms in all, "
        << QString::number(double(elapsed) / std::max(steps, 1), 'f', 3) << " ms per step"
        << Qt::endl;

    // Find with no match anywhere, from the first person.
    FindReplace *find = window.dataEdit()->findReplace();
    find->findBox()->setText(QStringLiteral("不存在的内容"));
    navigator->runCommand(RecordNavigator::First);
    timer.restart();
    window.paneCommands()->run(10);
    out << "find with no match over all persons: " << timer.elapsed() << " ms" << Qt::endl;

    // Replace all of a text that occurs once in every person.
    find->findBox()->setText(QStringLiteral("字段0"));
    find->replacementBox()->setText(QStringLiteral("字段零"));
    timer.restart();
    window.paneCommands()->run(12);
    out << "replace all, one match per person: " << timer.elapsed() << " ms" << Qt::endl;
    return 0;
}
