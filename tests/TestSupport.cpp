#include "TestSupport.h"

#include "animations/CanvasAnimations.h"
#include "animations/RunningTexts.h"

#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <stdexcept>

namespace {
QStringList recordedErrors;
}

QString SourceDir() { return QStringLiteral(KOMPONENTY_SOURCE_DIR); }
QString DataDir() { return SourceDir() + "/data"; }

// What data/ holds: tst_datafiles checks it against the table of the samples' files.
QStringList DataFileNames()
{
    return QDir(DataDir()).entryList({"*.txt"}, QDir::Files, QDir::Name);
}

QString DataFileText(const QString& name)
{
    QFile file(DataDir() + "/" + name);
    if (!file.open(QIODevice::ReadOnly))
        return "cannot read " + file.fileName();
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

QString MissingFileError(const QString& path)
{
#ifdef Q_OS_WIN
    // Wine's words for ERROR_FILE_NOT_FOUND in the locale the Windows tests run in, cs_CZ.UTF-8.
    const QString reason = QString::fromUtf8("Soubor nebyl nalezen");
#else
    const QString reason = "No such file or directory";
#endif
    return "Cannot open file \"" + QDir::toNativeSeparators(path) + "\". " + reason;
}

QStringList TakeErrors()
{
    return std::exchange(recordedErrors, {});
}

void RecordError(const Exception& error)
{
    recordedErrors << error.Message();
}

void FailOnUntakenErrors()
{
    const QStringList errors = TakeErrors();
    // A test that has failed already says why; its errors are dropped with it.
    if (!errors.isEmpty() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable("errors nobody took: " + errors.join(" | ")), __FILE__, __LINE__);
}

// Qt Test reports an exception that leaves a test function as that test's failure.
[[noreturn]] static void HelperFailed(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

FormFixture::FormFixture(FixtureOptions options)
    : workingDir_(options.folder.isEmpty() ? dir_.path() : dir_.filePath(options.folder)),
      previousDir_(QDir::currentPath())
{
    if (!QDir().mkpath(workingDir_))
        HelperFailed("cannot make the working directory " + workingDir_);
    for (const QString& name : options.files)
        QFile::copy(DataDir() + "/" + name, Path(name));
    if (!QDir::setCurrent(workingDir_))
        HelperFailed("cannot change into " + workingDir_);
    FailOnUntakenErrors();

    ResetRunningTexts();
    ResetCreditLine();

    if (options.runFormCreate) {
        Application->CreateForm(Form1);
    } else {
        Form1 = new TForm1(Application);
    }
    if (options.stopTimers)
        for (TTimer* timer : {Form1->Timer1, Form1->Timer2, Form1->Timer3})
            timer->SetEnabled(false);
    // One turn of the event loop, as the window has had before anyone looks at it.
    QCoreApplication::processEvents();
}

FormFixture::~FormFixture()
{
    delete Form1;
    Form1 = nullptr;
    // The widgets of the freed form go before the next test's form comes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDir::setCurrent(previousDir_);
    FailOnUntakenErrors();
}

void FormFixture::WriteFile(const QString& fileName, const QByteArray& bytes) const
{
    QFile file(Path(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        HelperFailed("cannot write " + Path(fileName) + ": " + file.errorString());
}

void FormFixture::Show() const
{
    Form1->Show();
    if (!QTest::qWaitForWindowExposed(Form1->Widget()))
        HelperFailed("the window was not exposed");
}

QString Shown(TMemo* memo)
{
    QCoreApplication::processEvents();
    return qobject_cast<QPlainTextEdit*>(memo->Widget())->toPlainText();
}

QString ShownText(TControl* control)
{
    QCoreApplication::processEvents();
    QWidget* widget = control->Widget();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        return box->title();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        return memo->toPlainText();
    if (auto* spin = widget->findChild<QLineEdit*>())
        return spin->text();
    return {};
}

bool ButtonShows(TButton* button, const QString& caption)
{
    QCoreApplication::processEvents();
    QWidget* shown = button->Widget();
    QPushButton plain(caption, shown->parentWidget());
    plain.setGeometry(shown->geometry());
    plain.setFont(shown->font());
    plain.setPalette(shown->palette());
    return shown->grab().toImage().convertToFormat(QImage::Format_RGB32) ==
           plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QWidget* MouseTarget(TControl* control)
{
    QWidget* widget = control->Widget();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        return memo->viewport();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        return spin->findChild<QLineEdit*>();
    return widget;
}

void ClickOn(TControl* control)
{
    QWidget* target = MouseTarget(control);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

void ClickOn(TControl* control, QPoint at)
{
    QTest::mouseClick(MouseTarget(control), Qt::LeftButton, {}, at);
}

QRect CaptionContents(QWidget* widget)
{
    auto* button = qobject_cast<QAbstractButton*>(widget);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    return button->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                           &option, button);
}

QRect CaptionArea(QWidget* widget)
{
    const QString caption = qobject_cast<QAbstractButton*>(widget)->text();
    return QRect(CaptionContents(widget).left(), 0, widget->fontMetrics().horizontalAdvance(caption), widget->height());
}

bool CaptionFits(QWidget* widget)
{
    return widget->fontMetrics().horizontalAdvance(qobject_cast<QAbstractButton*>(widget)->text()) <=
           CaptionContents(widget).width();
}

// The colour shown at a point of a control, in the control's own (layout) pixels.
QColor ShownAt(TControl* control, QPoint at)
{
    QWidget* window = control->Widget()->window();
    const QImage shown = window->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    const QPoint inWindow = control->Widget()->mapTo(window, at);
    return shown.pixelColor(QPointF(inWindow * ratio + QPointF(ratio / 2, ratio / 2)).toPoint());
}

QColor GroundShown(TControl* control)
{
    const QWidget* widget = control->Widget();
    const int width = widget->width(), height = widget->height();
    // Captions may run to the right edge of labels, check boxes and radio buttons, whose top row is clear
    // of them. A group box's caption cuts its top frame. In edits and memos the top right corner,
    // inside the frame and the text's margin, is clear.
    if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget))
        return ShownAt(control, QPoint(width - 1, 0));
    if (qobject_cast<const QGroupBox*>(widget))
        return ShownAt(control, QPoint(width - 4, height - 4));
    return ShownAt(control, QPoint(width - 3, 2));
}

bool TabOnTo(QWidget* widget)
{
    int presses = 0;
    do
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    while (QApplication::focusWidget() != widget && ++presses < 40);
    return QApplication::focusWidget() == widget;
}
