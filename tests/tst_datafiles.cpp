// The text files beside the program hold the real source of the samples' handlers, copied from src/.
// Run with KOMPONENTY_WRITE_DATA=1 (tools/update-data-files.sh) to write them anew after a change.

#include "TestSupport.h"

#include <QRegularExpression>

namespace {

// One row of the table below: a text file in data/, the heading it opens with, and the functions
// whose source it shows, in the order they appear in the file.
struct DataFile {
    const char* name;
    // Held as UTF-8 bytes, so Expected() turns it into a QString with fromUtf8 to keep the Czech
    // letters.
    const char* title;
    QStringList functions;
};

// Which code each sample's file shows: the handler that loads it and the code that drives the sample.
const QList<DataFile> SampleFiles = {
    {"t16_label.txt", "Komponenta Label: běžící text", {"Label2Click", "Timer1Timer"}},
    {"t16_edit.txt", "Komponenta Edit: běžící text", {"Edit2Click", "Timer1Timer"}},
    {"t16_Butt.txt", "Komponenta Button: běžící popis, vlastnost Caption", {"Button2Click", "Timer1Timer"}},
    {"t16_groupbox.txt", "Komponenta GroupBox: změna barvy kliknutím", {"GroupBox2Click"}},
    {"t16_RadioButton.txt", "Komponenta RadioButton: volba barvy komponenty Gauge",
     {"RadioButton3Click", "RadioButton4Click", "TrackBar1Change"}},
    {"t16_checkbox.txt", "Komponenta CheckBox: světlo a tma, vlastnost Checked", {"CheckBox2Click"}},
    {"t16_memo.txt", "Komponenta Memo: písmo, barva a text", {"Memo2Click"}},
    {"t16_Imag2.txt", "Komponenta Image: kreslení na plátno, metoda Pixels",
     {"Image2Click", "Timer2Timer", "DrawImageFrame"}},
    {"t16_trackbar.txt", "Komponenta TrackBar: ovládání komponenty Gauge", {"TrackBar1Change"}},
    {"t16_spinedit.txt", "Komponenta SpinEdit: ovládání komponenty ProgressBar, vlastnost Position",
     {"SpinEdit1Click", "SpinEdit1Change"}},
};

// Searched in this order, and the first file with a definition wins. A handler moved to a source
// file that is not listed here counts as having no definition.
const QStringList SourceFiles = {"src/Unit1.cpp", "src/animations/RunningTexts.cpp",
                                 "src/animations/CanvasAnimations.cpp"};

// Gives the text without its UTF-8 mark, whether or not the file has one, and an empty string when
// the file cannot be opened.
QString ReadUtf8(const QString& path)
{
    // Opened without QIODevice::Text, so line ends stay as they are on disk and take part in the
    // comparison.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

// Where a definition was found and its text; both are empty when there is none.
struct Found {
    QString sourceFile;
    QString code;
};

// A function's definition: from its unindented head to the first closing brace in column 0.
Found FindFunction(const QString& function)
{
    // The head must start in column 0, which passes by the indented calls. The word boundary keeps
    // a search for Edit2Click from stopping at a longer name that merely ends in it.
    const QRegularExpression head("^[A-Za-z].*\\b(TForm1::)?" + function + "\\(", QRegularExpression::MultilineOption);
    for (const QString& sourceFile : SourceFiles) {
        const QString source = ReadUtf8(SourceDir() + "/" + sourceFile);
        const QRegularExpressionMatch match = head.match(source);
        // Just the first match in each file is looked at. If its line ends with a semicolon it is
        // a declaration, and the search goes on to the next file.
        if (!match.hasMatch() || source.mid(match.capturedStart()).section('\n', 0, 0).endsWith(';'))
            continue;
        // Ends the code after the brace, without the line break that follows: with the head at 100
        // and this match at 250, 152 characters are taken, the last being the brace at 251.
        const qsizetype end = source.indexOf("\n}\n", match.capturedStart());
        if (end >= 0)
            return {sourceFile, source.mid(match.capturedStart(), end + 2 - match.capturedStart())};
    }
    return {};
}

// Builds the whole text a sample's file must have: the title as a comment, then for each function
// a blank line, its source path as a comment and its code. Any edit inside a listed function
// therefore makes the file on disk out of date.
QString Expected(const DataFile& file)
{
    QString text = "// " + QString::fromUtf8(file.title) + "\n";
    for (const QString& function : file.functions) {
        const Found found = FindFunction(function);
        text += "\n// " + found.sourceFile + "\n" + found.code + "\n";
    }
    return text;
}

} // namespace

class DataFilesTest : public ErrorCheckedTest {
    Q_OBJECT

private slots:
    // data/ holds the assignment and the samples' files, and nothing else.
    void dataHoldsTheFilesOfTheTable()
    {
        QStringList expected{"t16_zadani.txt"};
        for (const DataFile& sample : SampleFiles)
            expected << sample.name;
        // Lists compare element by element, so order counts. The sort is case-sensitive:
        // t16_Butt.txt and t16_Imag2.txt come before the names in small letters.
        expected.sort();
        QCOMPARE(DataFileNames(), expected);
        for (const QString& name : expected) {
            QFile file(DataDir() + "/" + name);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            // Checked on the raw bytes, because ReadUtf8() drops the mark and the comparison of
            // contents would pass without it.
            QVERIFY2(file.read(3) == "\xEF\xBB\xBF", qPrintable(name + " starts with the UTF-8 mark"));
        }
    }

    void sampleFilesShowTheCodeThatRuns_data()
    {
        QTest::addColumn<int>("index");
        // Rows carry an index into the table, which needs no metatype for DataFile.
        for (int i = 0; i < SampleFiles.size(); ++i)
            QTest::newRow(SampleFiles[i].name) << i;
    }

    void sampleFilesShowTheCodeThatRuns()
    {
        QFETCH(int, index);
        const DataFile& file = SampleFiles[index];
        // Comes before any writing, so a renamed function fails here and leaves the old file
        // untouched.
        for (const QString& function : file.functions)
            QVERIFY2(!FindFunction(function).code.isEmpty(), qPrintable("no definition of " + function));
        const QString expected = Expected(file);
        const QString path = DataDir() + "/" + file.name;

        // Being set is enough: even a value of 0 turns writing on.
        if (qEnvironmentVariableIsSet("KOMPONENTY_WRITE_DATA")) {
            // Closed at the end of this block, so the comparison below reads back what was really
            // written.
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write("\xEF\xBB\xBF" + expected.toUtf8());
        }
        QCOMPARE(ReadUtf8(path), expected);
    }
};

KOMPONENTY_TEST_MAIN(DataFilesTest)
#include "tst_datafiles.moc"
