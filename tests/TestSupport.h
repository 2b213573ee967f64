#pragma once
// What every test program shares: the application object, a scratch working directory with Form1 in it.

#include "Unit1.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <type_traits>

// Messages that reached the application's error handler since the last call.
QStringList TakeErrors();
void RecordError(const Exception& error);
// Fails the running test function when errors are left that it did not take.
void FailOnUntakenErrors();

// Every test object derives from this: after each test function (and each row of its data),
// errors that nobody took fail that function.
class ErrorCheckedTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { FailOnUntakenErrors(); }
};

// Runs the test object inside one application object, with errors recorded instead of boxes
// and the random generator seeded.
#define KOMPONENTY_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char** argv)                                                                    \
    {                                                                                                  \
        static_assert(std::is_base_of_v<ErrorCheckedTest, TestObject>);                                \
        TApplication application(argc, argv);                                                          \
        application.SetOnException([](TObject*, const Exception& error) { RecordError(error); });      \
        RandSeed(20261215);                                                                            \
        TestObject test;                                                                               \
        return QTest::qExec(&test, argc, argv);                                                        \
    }

// The error a load raises for a file that is not there: its full path as the system writes it
// (C:\users\... on Windows), and the system's words for a missing file, literally: the C library's on
// Linux, Wine's Czech ones under Wine.
QString MissingFileError(const QString& path);

// The repository's folder, and its data folder.
QString SourceDir();
QString DataDir();
// The names of the text files that lie beside the program.
QStringList DataFileNames();
// A file of data/ as the source pane shows it: UTF-8 after its mark.
QString DataFileText(const QString& name);

struct FixtureOptions {
    QStringList files = DataFileNames(); // copied from data/ into the working directory
    QString folder = {};                 // the working directory's path inside the scratch one, if any
    bool runFormCreate = true;           // false: only the stored layout is loaded
    bool stopTimers = true;              // false: the timers are left as the form was created
};

// Form1, freshly created in a scratch working directory, with its timers stopped so that
// a test drives the animations itself. A helper that fails throws, which fails the test at once.
// Errors left untaken when the fixture comes or goes fail the test.
class FormFixture {
public:
    explicit FormFixture(FixtureOptions options = {});
    ~FormFixture();
    FormFixture(const FormFixture&) = delete;
    FormFixture& operator=(const FormFixture&) = delete;

    // The scratch directory, and a file's path in the working directory (a folder inside it, or itself).
    QString Root() const { return dir_.path(); }
    QString Path(const QString& fileName) const { return QDir(workingDir_).filePath(fileName); }
    void WriteFile(const QString& fileName, const QByteArray& bytes) const;
    // Shows the window on the offscreen screen and waits until it is exposed.
    void Show() const;

private:
    QTemporaryDir dir_;
    QString workingDir_;
    QString previousDir_;
};

// The program's errors go to handler (none: the error box) until the scope ends, then back to the
// handler before, however the test ends.
class ScopedErrorHandler {
public:
    explicit ScopedErrorHandler(TExceptionEvent handler) : before_(Application->OnException())
    {
        Application->SetOnException(std::move(handler));
    }
    ~ScopedErrorHandler() { Application->SetOnException(before_); }
    ScopedErrorHandler(const ScopedErrorHandler&) = delete;
    ScopedErrorHandler& operator=(const ScopedErrorHandler&) = delete;

private:
    TExceptionEvent before_;
};

// The desktop's palette as a test switches it, back as it was when the scope ends.
class DesktopPalette {
public:
    DesktopPalette() : before_(QGuiApplication::palette()) {}
    ~DesktopPalette() { QGuiApplication::setPalette(before_); }
    DesktopPalette(const DesktopPalette&) = delete;
    DesktopPalette& operator=(const DesktopPalette&) = delete;
    // As a desktop switching its palette does: every widget is told.
    void Switch(const QPalette& palette) const { QGuiApplication::setPalette(palette); }
    const QPalette& Before() const { return before_; }

private:
    QPalette before_;
};

// The colour the window shows at a point of a control, in the control's own (layout) pixels.
QColor ShownAt(TControl* control, QPoint at);
// The colour a control shows as its ground, where neither its caption, text nor frame is drawn.
QColor GroundShown(TControl* control);

// What a memo's widget itself holds once the event loop has run.
QString Shown(TMemo* memo);
// The caption or text a control's widget shows once the event loop has run, for the kinds
// whose widget holds it. A push button paints its caption itself: see ButtonShows.
QString ShownText(TControl* control);

// Whether a push button shows caption: drawn pixel for pixel as a plain push button of the same
// size, font and palette showing that caption, once the event loop has run. The button must have
// neither the focus nor the mouse over it: either changes its look.
bool ButtonShows(TButton* button, const QString& caption);

// The space the style draws a check box's or radio button's caption in.
QRect CaptionContents(QWidget* button);
// Where a check box or radio button shows its caption: as wide as the caption, over the button's
// whole height, in the button's own coordinates.
QRect CaptionArea(QWidget* button);
// Whether a check box's or radio button's caption fits the space the style draws it in.
bool CaptionFits(QWidget* button);

// A point of a group box beside its radio buttons, below them: a click there is the box's own.
inline const QPoint BesideTheRadioButtons(4, 60);

// The widget that really takes the mouse for a control: a memo's viewport, a spin edit's line edit.
QWidget* MouseTarget(TControl* control);

// Moves the focus on with Tab until it reaches the widget, as a learner does (once round the window
// for the one that has the focus already); false if it never does.
bool TabOnTo(QWidget* widget);
// A click in the middle of a control, or at a point of it.
void ClickOn(TControl* control);
void ClickOn(TControl* control, QPoint at);
