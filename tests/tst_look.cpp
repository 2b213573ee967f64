// The classic look that the stored layout counts on: group-box frames that keep clear of the radio
// buttons, colours drawn exactly as the program sets them. Runs at scale 1 and again at scale 2.

#include "TestSupport.h"

#include <QRadioButton>
#include <QStyleOptionButton>

namespace {

// What a radio button shows: its mark and its caption, over its whole height, where its box has it.
QRect ShownPartOf(QRadioButton* radio)
{
    QStyleOptionButton option;
    option.initFrom(radio);
    const QRect mark = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
    const QRect caption = CaptionArea(radio);
    return QRect(QPoint(mark.left(), 0), QPoint(caption.right() + 1, radio->height() - 1)).translated(radio->pos());
}

// A group box drawn without its children over a background of its own colour, at the screen's density.
QImage DrawnAlone(QWidget* box)
{
    const qreal ratio = box->devicePixelRatioF();
    QImage drawn(box->size() * ratio, QImage::Format_RGB32);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(box->palette().color(QPalette::Window));
    box->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return drawn;
}

} // namespace

class LookTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    void groupBoxFramesKeepClearOfTheRadioButtons_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("GroupBox1") << "GroupBox1";
        QTest::newRow("GroupBox2") << "GroupBox2";
    }

    // Drawn alone, whatever differs from the box's own colour is frame or caption, and none of it may
    // stand where a radio button shows itself.
    void groupBoxFramesKeepClearOfTheRadioButtons()
    {
        QFETCH(QString, box);
        FormFixture fixture;
        fixture.Show();
        QWidget* widget = Form1->ComponentNamed<TControl>(box)->Widget();
        const qreal ratio = widget->devicePixelRatioF();
        const QRgb background = widget->palette().color(QPalette::Window).rgb();
        const QImage drawn = DrawnAlone(widget);

        const QList<QRadioButton*> radios = widget->findChildren<QRadioButton*>();
        QCOMPARE(radios.size(), 2);
        for (QRadioButton* radio : radios) {
            const QRect shown = ShownPartOf(radio);
            QVERIFY(shown.top() >= 16 && shown.width() > 60);
            for (int y = int(shown.top() * ratio); y < int((shown.bottom() + 1) * ratio); ++y)
                for (int x = int(shown.left() * ratio); x < int((shown.right() + 1) * ratio); ++x)
                    QVERIFY2(drawn.pixel(x, y) == background,
                             qPrintable(QString("frame at (%1, %2) inside %3").arg(x).arg(y).arg(radio->objectName())));
        }

        // The frame is there: its top line runs above the first radio button, its bottom line below the last.
        int framedRows = 0;
        const int beyondCaption = int((widget->width() - 6) * ratio);
        for (int y = 0; y < int(16 * ratio); ++y)
            framedRows += drawn.pixel(beyondCaption, y) != background;
        QVERIFY(framedRows > 0);
        QVERIFY(drawn.pixel(beyondCaption, int((widget->height() - 1) * ratio)) != background);
        QVERIFY(drawn.pixel(0, int(50 * ratio)) != background); // the left line
    }

    void groupBoxCaptionsStandInAGapOfTheFrame_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::newRow("GroupBox1") << "GroupBox1" << "GroupBox1";
        QTest::newRow("GroupBox2") << "GroupBox2" << QString::fromUtf8("Volba barvy komp. Gauge");
    }

    // With colours of their own for every role a frame may be drawn in, none of them shows inside
    // the rectangle that the caption's ink covers: the frame leaves a gap for the caption.
    void groupBoxCaptionsStandInAGapOfTheFrame()
    {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        FormFixture fixture;
        fixture.Show();
        QWidget* widget = Form1->ComponentNamed<TControl>(box)->Widget();
        const QList<QRgb> frameColours = {qRgb(0, 255, 0), qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 128, 0),
                                          qRgb(128, 0, 255)};
        QPalette distinct = widget->palette();
        const QPalette::ColorRole frameRoles[] = {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark,
                                                  QPalette::Shadow};
        for (int i = 0; i < 5; ++i)
            distinct.setColor(frameRoles[i], QColor(frameColours[i]));
        widget->setPalette(distinct);

        const qreal ratio = widget->devicePixelRatioF();
        const QRgb background = widget->palette().color(QPalette::Window).rgb();
        const QImage drawn = DrawnAlone(widget);

        // The caption's ink: what is neither background nor frame in the rows of the caption's line.
        const int captionRows = int(widget->fontMetrics().height() * ratio);
        QRect ink;
        for (int y = 0; y < captionRows; ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != background && !frameColours.contains(drawn.pixel(x, y)))
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(ink.width() >= int(widget->fontMetrics().horizontalAdvance(caption) * ratio * 0.8));
        int frameSeen = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const bool frame = frameColours.contains(drawn.pixel(x, y));
                frameSeen += frame;
                QVERIFY2(!frame || !ink.contains(x, y),
                         qPrintable(QString("frame at (%1, %2) inside the caption").arg(x).arg(y)));
            }
        QVERIFY(frameSeen > 100); // drawn in the roles' colours
    }

    void colourGivenToTheGroupBoxIsShownExactly_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("shown");
        // The button face and the menu colour are Fusion's window colour, (239, 239, 239).
        QTest::newRow("0 clicks") << 0 << false << QColor(239, 239, 239);
        QTest::newRow("0 clicks, dark") << 0 << true << QColor(220, 220, 220);
        QTest::newRow("1 click") << 1 << false << QColor(239, 239, 239);
        QTest::newRow("1 click, dark") << 1 << true << QColor(239, 239, 239);
        QTest::newRow("2 clicks") << 2 << false << QColor(0, 128, 128);
        QTest::newRow("2 clicks, dark") << 2 << true << QColor(0, 128, 128);
    }

    void colourGivenToTheGroupBoxIsShownExactly()
    {
        QFETCH(int, clicks);
        QFETCH(bool, dark);
        QFETCH(QColor, shown);
        FormFixture fixture;
        fixture.Show();
        for (int i = 0; i < clicks; ++i)
            ClickOn(Form1->GroupBox2, BesideTheRadioButtons);
        if (dark)
            ClickOn(Form1->CheckBox2);
        // Inside the frame, beside and below the radio buttons.
        for (QPoint inside : {QPoint(128, 30), QPoint(4, 60), QPoint(70, 60)})
            QCOMPARE(ShownAt(Form1->GroupBox2, inside), shown);
    }

    void restyledMemoShowsItsLightYellowExactly()
    {
        FormFixture fixture;
        fixture.Show();
        ClickOn(Form1->Memo1);
        QCoreApplication::processEvents();
        for (QPoint inside : {QPoint(120, 80), QPoint(10, 84)})
            QCOMPARE(ShownAt(Form1->Memo2, inside), QColor(255, 255, 205));
    }
};

KOMPONENTY_TEST_MAIN(LookTest)
#include "tst_look.moc"
