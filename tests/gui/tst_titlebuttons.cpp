// The title-bar button on its own: faces, looks, size and the events it raises.

#include "TestPointer.h"
#include "gui/widgets/TitleButton.h"

#include <QColorSpace>
#include <QCursor>
#include <QSignalSpy>
#include <QTest>

namespace {

// Pixels only: a picture loaded from a file also carries its colour space.
QImage pixelsOf(const QImage &image)
{
    // Converting to one fixed format and clearing the colour space lets a picture read from a file
    // and a picture drawn by the button compare equal whenever their pixels match.
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    pixels.setColorSpace(QColorSpace());
    return pixels;
}

// Cell `cell` of face `face` as the shipped strip holds it.
QImage stripCell(int face, int cell)
{
    // The strip holds `CellCount` cells side by side and of equal width. Cell `cell` starts at
    // `cell * width`. The integer division drops any leftover columns at the right edge.
    const QImage strip(TitleButton::stripPath(face));
    const int width = strip.width() / TitleButton::CellCount;
    return pixelsOf(strip.copy(cell * width, 0, width, strip.height()));
}

// The picture the button shows now, reduced to pixels so it can be compared with `stripCell`.
QImage shown(const TitleButton &button)
{
    return pixelsOf(button.shownPicture().toImage());
}

} // namespace

// Each test gets a fresh 200×200 host holding one close-faced button at (20, 20), and `cleanup`
// destroys both afterwards.
class TestTitleButtons : public QObject
{
    Q_OBJECT

private:
    // The host owns the button as a Qt child, so resetting it also destroys the button.
    std::unique_ptr<QWidget> m_host;
    // A non-owning pointer, valid only between `init` and `cleanup`.
    TitleButton *m_button = nullptr;

    // The button covers host pixels 20 to 40 on each axis, so (150, 150) is off the button but
    // still inside the host.
    QPoint outside() const { return m_host->mapToGlobal(QPoint(150, 150)); }

private slots:
    void init()
    {
        m_host = std::make_unique<QWidget>();
        m_host->resize(200, 200);
        m_button = new TitleButton(QStringLiteral("xpclose"), QStringLiteral("关闭"), m_host.get());
        m_button->move(20, 20);
        // The pointer is placed off the button before the host is shown, so the button does not
        // start in its hover look.
        TestPointer::place(outside());
        m_host->show();
        // Hover, press and paint checks need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    }
    void cleanup() { m_host.reset(); }

    void startsAsANormalCloseButton()
    {
        // Value 0 selects the close face, face 0, and the button starts in its normal cell, cell 0
        // of that face's strip.
        QCOMPARE(m_button->Value(), 0);
        QCOMPARE(m_button->face(), int(TitleButton::Close));
        QCOMPARE(m_button->cell(), int(TitleButton::Normal));
        QCOMPARE(m_button->size(), QSize(21, 21));
        QVERIFY(!m_button->shownPicture().isNull());
        QCOMPARE(shown(*m_button), stripCell(0, 0));
    }

    void valueChangesTheFace_data()
    {
        // Each row's values are applied in order, and `face` is the face expected afterwards.
        // Values outside 0 to 3 (7, -1) leave the previous face in place but are still stored and
        // reported.
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("face");
        QTest::newRow("maximise to restore") << QList<int>{1, 3} << 3;
        QTest::newRow("minimise") << QList<int>{2} << 2;
        QTest::newRow("out of range keeps the face") << QList<int>{1, 7} << 1;
        QTest::newRow("negative keeps the face") << QList<int>{3, -1} << 3;
    }

    void valueChangesTheFace()
    {
        QFETCH(QList<int>, values);
        QFETCH(int, face);
        QSignalSpy changes(m_button, &TitleButton::valueChanged);
        // Every in-range value must yield a new pixmap, which is checked through its cache key.
        // Out-of-range values are exempt from this check because they keep the old face.
        qint64 lastKey = m_button->shownPicture().cacheKey();
        for (int value : values) {
            m_button->setValue(value);
            QCOMPARE(m_button->Value(), value);
            if (value >= 0 && value <= 3) {
                QVERIFY(m_button->shownPicture().cacheKey() != lastKey);
                lastKey = m_button->shownPicture().cacheKey();
            }
        }
        // `valueChanged` fires once per `setValue`, including the out-of-range ones.
        QCOMPARE(changes.size(), values.size());
        QCOMPARE(m_button->face(), face);
        QCOMPARE(shown(*m_button), stripCell(face, 0));
    }

    void disabledShowsItsDisabledLook()
    {
        m_button->setValue(1);
        m_button->setEnabled(false);
        // Cell 3 of a face's strip is its disabled look.
        QCOMPARE(m_button->cell(), int(TitleButton::Disabled));
        QCOMPARE(shown(*m_button), stripCell(1, 3));
        // A new face keeps the disabled look.
        m_button->setValue(3);
        QCOMPARE(shown(*m_button), stripCell(3, 3));
        m_button->setEnabled(true);
        QCOMPARE(shown(*m_button), stripCell(3, 0));
    }

    void hoverPressAndLeave()
    {
        QSignalSpy moves(m_button, &TitleButton::MouseMove);
        QSignalSpy downs(m_button, &TitleButton::MouseDown);
        QSignalSpy ups(m_button, &TitleButton::MouseUp);
        QSignalSpy clicks(m_button, &TitleButton::Click);
        QSignalSpy left(m_button, &TitleButton::PointerLeft);
        const QPoint centre(10, 10);
        // The system cursor is moved as well as the synthetic event. The later checks show the
        // button testing the real pointer position from its leave timer.
        QCursor::setPos(m_button->mapToGlobal(centre));
        QTest::mouseMove(m_button, centre);
        // `QTRY_COMPARE` is used because the hover look may settle after the move event.
        QTRY_COMPARE(m_button->cell(), int(TitleButton::Hover));
        QVERIFY(!moves.isEmpty());
        QCOMPARE(shown(*m_button), stripCell(0, 1));

        QTest::mousePress(m_button, Qt::LeftButton, {}, centre);
        // A press switches to cell 2, the pressed look, and raises exactly one `MouseDown`.
        QCOMPARE(m_button->cell(), int(TitleButton::Pressed));
        QCOMPARE(shown(*m_button), stripCell(0, 2));
        QCOMPARE(downs.size(), 1);
        // A release over the button gives one `MouseUp` and one `Click`.
        QTest::mouseRelease(m_button, Qt::LeftButton, {}, centre);
        QCOMPARE(ups.size(), 1);
        QCOMPARE(clicks.size(), 1);

        QTest::mouseMove(m_button, centre + QPoint(1, 1));
        QTRY_COMPARE(m_button->cell(), int(TitleButton::Hover));
        // The pointer still over the button keeps the hover look.
        QSignalSpy ticks(&m_button->leaveTimer(), &QTimer::timeout);
        QTRY_VERIFY(ticks.size() >= 2);
        QVERIFY(m_button->leaveTimer().isActive());
        QCOMPARE(m_button->cell(), int(TitleButton::Hover));
        QVERIFY(left.isEmpty());

        // Once the real pointer is off the button, a later tick returns it to the normal look and
        // raises `PointerLeft` exactly once.
        QCursor::setPos(outside());
        QTRY_COMPARE(m_button->cell(), int(TitleButton::Normal));
        QCOMPARE(left.size(), 1);
    }

    void doubleClickClicksOnce()
    {
        QSignalSpy clicks(m_button, &TitleButton::Click);
        QSignalSpy downs(m_button, &TitleButton::MouseDown);
        QSignalSpy ups(m_button, &TitleButton::MouseUp);
        // A double click as the window system delivers it: press, release,
        // the double click in place of the second press, release.
        const QPoint centre(10, 10);
        QTest::mouseClick(m_button, Qt::LeftButton, {}, centre);
        QTest::mouseDClick(m_button, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(m_button, Qt::LeftButton, {}, centre);
        // The double-click event counts as neither a press nor a click. That gives one `Click`,
        // one `MouseDown`, and a `MouseUp` for each of the two releases.
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(downs.size(), 1);
        QCOMPARE(ups.size(), 2);
    }

    void releaseOutsideIsNoClick()
    {
        QSignalSpy clicks(m_button, &TitleButton::Click);
        QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(10, 10));
        // (60, 60) lies outside the 21×21 button, so this release gives no `Click` and the button
        // drops back to normal.
        QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(60, 60));
        QCOMPARE(clicks.size(), 0);
        QCOMPARE(m_button->cell(), int(TitleButton::Normal));
    }

    void keepsItsSize_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::newRow("larger") << QSize(60, 40);
        QTest::newRow("smaller") << QSize(5, 5);
    }

    // Both `resize` and `setGeometry` leave the button at 21×21, whether the request is larger or
    // smaller.
    void keepsItsSize()
    {
        QFETCH(QSize, asked);
        m_button->resize(asked);
        QCOMPARE(m_button->size(), QSize(21, 21));
        m_button->setGeometry(QRect(QPoint(0, 0), asked));
        QCOMPARE(m_button->size(), QSize(21, 21));
    }
};

QTEST_MAIN(TestTitleButtons)
#include "tst_titlebuttons.moc"
